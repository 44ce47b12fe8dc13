/*
 * Turns JSON recipes into puzzle levels: a painted scene cut into movable pictures, with a layout
 * that says where each belongs. GeneratePuzzles reads the plan and passes each recipe to
 * BuildPuzzleLevel, which paints the scene and lets BuildObjects or BuildJigsaw cut it. Both
 * cutters fill the same three results: the encoded pictures, the layout table and the finished
 * picture, from which the tips picture and thumbnail are then scaled. Rectangles stay in picture
 * pixels with a top-left origin until AddEntry converts them for the layout. Random choices come
 * from the recipe's seed, so a recipe gives the same scene and cut each time.
 */
#include "puzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "bundle_writer.h"
#include "files.h"
#include "jpeg_io.h"
#include "png_io.h"
#include "rng.h"
#include "scene.h"
#include "scene_parts.h"

namespace cg {

namespace {

using Json = nlohmann::ordered_json;

// The scenes are painted for a 2160x3840 room; a puzzle shows a 3:4 window of it.
constexpr int kSceneW = 2160, kSceneH = 3840;

// A picture and its place. In BuildObjects a background starts with an empty sprite, which is
// cropped from the ground once all shadows are drawn. BuildJigsaw uses the type for decor and
// leaves the name empty, since decor gets no layout entry.
struct Placed {
  std::string name;
  Canvas sprite;
  RectI rect;  // in picture pixels
  bool shadow = true;
  bool background = false;
};

// The piece's name alone decides its kind: with "_bg" anywhere in it, the recipe must give a
// `region` instead of an emoji and a position.
bool IsBackground(const std::string& n) {
  return n.find("_bg") != std::string::npos;
}
// Such pieces leave no silhouette on their background, but are otherwise drawn and exported like
// the other loose pieces.
bool IsShown(const std::string& n) {
  return n.find("_show") != std::string::npos;
}

// The painted scene behind the pieces, `top` (0..1) choosing which 3:4 window of the room.
std::optional<Canvas> PaintScene(const std::string& theme, float top, uint64_t seed, int w, int h) {
  if (!IsKnownTheme(theme)) return std::nullopt;
  Canvas room(kSceneW, kSceneH);
  Rng rng(seed);
  DrawScene(room, theme, rng);
  // A 1080x1440 picture gives a window 2880 high, so y is limited to 0..960: a `top` of 0.2 starts
  // at 768, and anything from 0.25 up gives the lowest window. The picture must not be taller than
  // 16:9, or the upper limit would fall below 0, which std::clamp does not allow.
  const int windowH = kSceneW * h / w;
  const int y = std::clamp(int(std::lround(top * kSceneH)), 0, kSceneH - windowH);
  return Resize(Crop(room, {0, y, kSceneW, windowH}), w, h);
}

std::optional<Canvas> DrawEmoji(const EmojiArt& art, const Json& spec, std::string* error) {
  std::string name = art.Find(spec.value("emoji", ""));
  if (name.empty()) {
    *error = "unknown emoji \"" + spec.value("emoji", "") + "\"";
    return std::nullopt;
  }
  Canvas c = art.DrawTrimmed(name, spec.value("size", 200.f));
  if (c.width() == 0) {
    *error = "emoji \"" + name + "\" draws nothing";
    return std::nullopt;
  }
  return c;
}

// The size is always the sprite's own, so compositing at the rect's corner fills it exactly. A
// sprite 201 wide centred at 500 starts at 399.5, rounded to 400.
RectI CentredAt(const Canvas& sprite, float cx, float cy) {
  return {int(std::lround(cx - sprite.width() / 2.f)), int(std::lround(cy - sprite.height() / 2.f)),
          sprite.width(), sprite.height()};
}

// Scales with the piece: a 200x200 sprite gives 76 and 10. Below a height of 160 the minimum of 8
// applies, so small pieces keep a visible shadow.
void ShadowUnder(Canvas& c, const RectI& r) {
  parts::Shadow(c, r.x + r.w / 2.f, float(r.Bottom() - 4), r.w * 0.38f, std::max(8.f, r.h * 0.05f),
                60);
}

// Keeps the canvas where `mask` is opaque (premultiplied, so every channel scales).
void ApplyMask(Canvas& c, const Canvas& mask) {
  auto& px = c.pixels();
  const auto& m = mask.pixels();
  // One index walks both canvases, so they must have the same size. Adding 127 rounds the division
  // to the nearest value, and a mask alpha of 255 leaves the pixel unchanged.
  for (size_t i = 0; i < px.size(); i += 4) {
    const unsigned a = m[i + 3];
    for (int k = 0; k < 4; ++k) px[i + k] = uint8_t((px[i + k] * a + 127) / 255);
  }
}

// The modulo joins the last point to the first, so contours are stored without repeating their
// start.
void StrokeContour(Canvas& c, const Contour& contour, float thickness, Color color) {
  for (size_t i = 0; i < contour.size(); ++i)
    FillLine(c, contour[i], contour[(i + 1) % contour.size()], thickness, Paint::Solid(color));
}

// One edge of a jigsaw tile from `a` towards `b` (b itself left to the next edge). A tab bulges
// in `bump` (a unit vector, or zero for a straight edge): a narrow neck and a round head.
void Edge(Contour& out, Vec2 a, Vec2 b, Vec2 bump, float k) {
  out.push_back(a);
  if (bump.x == 0 && bump.y == 0) return;
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  const Vec2 d{(b.x - a.x) / len, (b.y - a.y) / len};
  const Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // For k = 100 the neck is 15 wide, and the head has radius 13 with its centre 17 from the edge,
  // so a tab reaches 30 out.
  const float neck = 0.075f * k, radius = 0.13f * k, lift = 0.17f * k;
  out.push_back({mid.x - d.x * neck, mid.y - d.y * neck});
  const Vec2 centre{mid.x + bump.x * lift, mid.y + bump.y * lift};
  // The angle at which the circle is exactly as wide as the neck. The arc starts there, passes the
  // far tip at half a turn and ends at the mirrored angle, so it meets the neck's sides without a
  // step.
  const float start = std::asin(std::min(1.f, neck / radius));
  const int steps = 28;
  for (int i = 0; i <= steps; ++i) {
    const float phi = start + (2 * 3.14159265f - 2 * start) * float(i) / steps;
    out.push_back({centre.x + radius * (-bump.x * std::cos(phi) - d.x * std::sin(phi)),
                   centre.y + radius * (-bump.y * std::cos(phi) - d.y * std::sin(phi))});
  }
  out.push_back({mid.x + d.x * neck, mid.y + d.y * neck});
}

struct Tile {
  std::string name;
  Contour contour;
};

// Neighbouring tiles read the same entry for their common edge, so the tab of one is the matching
// hole in the other. Entries on the outer border stay 0, which Edge draws straight.
std::vector<Tile> JigsawTiles(int w, int h, int cols, int rows, Rng& rng) {
  // +1: the tab of an inner edge bulges down (horizontal edges) or right (vertical edges).
  std::vector<std::vector<int>> across(rows + 1, std::vector<int>(cols, 0));
  std::vector<std::vector<int>> down(rows, std::vector<int>(cols + 1, 0));
  // The order of these draws is part of the result: changing the loops would change the cut for
  // every existing seed.
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < cols; ++c) across[r][c] = rng.Chance(0.5f) ? 1 : -1;
  for (int r = 0; r < rows; ++r)
    for (int c = 1; c < cols; ++c) down[r][c] = rng.Chance(0.5f) ? 1 : -1;
  // Tabs are sized from the shorter tile side so they suit both directions. A 900x1200 picture in
  // 3x3 has 300x400 tiles, so k is 300 and each tab reaches 90 pixels into its neighbour.
  const float tw = float(w) / cols, th = float(h) / rows, k = std::min(tw, th);
  std::vector<Tile> tiles;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float x0 = c * tw, x1 = (c + 1) * tw, y0 = r * th, y1 = (r + 1) * th;
      Tile t;
      t.name = "piece_" + std::to_string(r + 1) + "_" + std::to_string(c + 1);
      // The outline runs along the top, right, bottom and left sides. The bump is a direction in
      // the picture, not relative to the walk, so both neighbours trace the same curve although
      // they pass it in opposite directions.
      Edge(t.contour, {x0, y0}, {x1, y0}, {0, float(across[r][c])}, k);
      Edge(t.contour, {x1, y0}, {x1, y1}, {float(down[r][c + 1]), 0}, k);
      Edge(t.contour, {x1, y1}, {x0, y1}, {0, float(across[r + 1][c])}, k);
      Edge(t.contour, {x0, y1}, {x0, y0}, {float(down[r][c]), 0}, k);
      tiles.push_back(std::move(t));
    }
  return tiles;
}

RectI ContourBounds(const Contour& contour, int w, int h) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : contour) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // One spare pixel on each side leaves room for soft edges, and the limits keep the crop inside
  // the picture. A contour from 99.5 to 300.2 gives 98 to 302.
  int l = std::max(0, int(std::floor(x0)) - 1), t = std::max(0, int(std::floor(y0)) - 1);
  int r = std::min(w, int(std::ceil(x1)) + 1), b = std::min(h, int(std::ceil(y1)) + 1);
  return {l, t, r - l, b - t};
}

Contour Shifted(const Contour& c, float dx, float dy) {
  Contour out;
  out.reserve(c.size());
  for (Vec2 p : c) out.push_back({p.x + dx, p.y + dy});
  return out;
}

// Layout coordinates: the picture's centre is the origin, x right, y up.
Json Attributes(const RectI& r, int w, int h) {
  // In a 1080x1440 picture a 200x100 rect at (100, 200) has its centre at (200, 250), which
  // becomes x = -340 and y = 470.
  return {{"x", r.x + r.w / 2.f - w / 2.f},
          {"y", h / 2.f - (r.y + r.h / 2.f)},
          {"width", r.w},
          {"height", r.h}};
}

// The entry is nested under its name twice. The table keeps insertion order, and a repeated name
// overwrites the earlier entry.
void AddEntry(Json& table, const std::string& name, const RectI& r, int w, int h) {
  table[name][name] = Attributes(r, w, h);
}

// Builds a level of loose emoji pieces and the backgrounds they are inserted into. The order in
// the recipe matters twice: it assigns pieces to backgrounds, and earlier pieces lie on top of
// later ones.
bool BuildObjects(const Json& recipe, const Canvas& scene, const EmojiArt& art,
                  PuzzleLevelOutput* out, Json& table, std::string* error) {
  const int W = scene.width(), H = scene.height();
  std::vector<Placed> placed;
  for (const Json& p : recipe.at("pieces")) {
    Placed item;
    item.name = p.at("name").get<std::string>();
    item.shadow = p.value("shadow", true);
    item.background = IsBackground(item.name);
    if (item.background) {
      const Json& region = p.at("region");
      // A region is left, top, right, bottom as fractions of the picture: 0.25, 0.5, 0.75, 1 on
      // 1000x2000 gives x 250, y 1000, width 500, height 1000.
      item.rect = {int(region[0].get<float>() * W), int(region[1].get<float>() * H),
                   int((region[2].get<float>() - region[0].get<float>()) * W),
                   int((region[3].get<float>() - region[1].get<float>()) * H)};
    } else {
      auto sprite = DrawEmoji(art, p, error);
      if (!sprite) return false;
      item.sprite = std::move(*sprite);
      item.rect = CentredAt(item.sprite, p.at("x").get<float>() * W, p.at("y").get<float>() * H);
    }
    placed.push_back(std::move(item));
  }
  // The full-size background comes last, so it collects the pieces after the last "_bg" entry. It
  // is marked directly and needs no "_bg" in its name.
  Placed whole;
  whole.name = recipe.at("background").get<std::string>();
  whole.background = true;
  whole.rect = {0, 0, W, H};
  placed.push_back(std::move(whole));

  // The ground every object stands on, with the shadows of all of them.
  Canvas ground = scene;
  // Shadows go into the ground before any background is cropped from it, so they belong to the
  // backgrounds and the loose sprites carry none.
  for (const Placed& p : placed)
    if (!p.background && p.shadow) ShadowUnder(ground, p.rect);
  // Each background: its part of the ground with the faint silhouettes of the loose pieces that
  // are inserted into it (those before it in the file, back to the previous background).
  const Color silhouette{70, 48, 36, 72};
  // Start of the current group. With the order a, b, x_bg, c and then the full background, x_bg
  // gets the silhouettes of a and b, and the full background only that of c.
  size_t first = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i].background) continue;
    Placed& bg = placed[i];
    // Silhouettes are drawn on this copy, hence the shift by the background's corner. The ground
    // stays free of them for the finished picture.
    bg.sprite = Crop(ground, bg.rect);
    for (size_t j = first; j < i; ++j)
      if (!IsShown(placed[j].name))
        CompositeTinted(bg.sprite, placed[j].sprite, placed[j].rect.x - bg.rect.x,
                        placed[j].rect.y - bg.rect.y, silhouette);
    first = i + 1;
  }
  // Completed: later entries are drawn under earlier ones.
  out->finished = ground;
  // Testing before the decrement lets the unsigned index reach 0 and stop there. Backgrounds are
  // skipped because the ground already shows them.
  for (size_t i = placed.size(); i-- > 0;)
    if (!placed[i].background)
      Composite(out->finished, placed[i].sprite, placed[i].rect.x, placed[i].rect.y);
  // Backgrounds fill their rectangle and can be JPEG; loose pieces need their transparency and so
  // are PNG.
  for (const Placed& p : placed) {
    AddEntry(table, p.name, p.rect, W, H);
    out->pictures.push_back({p.name, p.background ? EncodeJpeg(p.sprite) : EncodePng(p.sprite)});
  }
  return true;
}

// Paints the decor into the scene first and cuts the tiles from the result, so decor can run
// across several tiles. On failure `error` is set and no tile has been added yet.
bool BuildJigsaw(const Json& recipe, const Canvas& scene, const EmojiArt& art, uint64_t seed,
                 PuzzleLevelOutput* out, Json& table, std::string* error) {
  const int W = scene.width(), H = scene.height();
  Canvas picture = scene;
  std::vector<Placed> decor;
  // This loop draws all shadows and the next all sprites, so no shadow falls on another decor
  // piece. Here later entries cover earlier ones, the reverse of BuildObjects.
  for (const Json& d : recipe.value("decor", Json::array())) {
    auto sprite = DrawEmoji(art, d, error);
    if (!sprite) return false;
    Placed p;
    p.sprite = std::move(*sprite);
    p.rect = CentredAt(p.sprite, d.at("x").get<float>() * W, d.at("y").get<float>() * H);
    if (d.value("shadow", true)) ShadowUnder(picture, p.rect);
    decor.push_back(std::move(p));
  }
  for (const Placed& p : decor) Composite(picture, p.sprite, p.rect.x, p.rect.y);
  const Json& grid = recipe.at("grid");
  const int cols = grid[0].get<int>(), rows = grid[1].get<int>();
  // Also keeps JigsawTiles from dividing by zero. A 1x2 grid is the smallest allowed.
  if (cols < 1 || rows < 1 || cols * rows < 2) {
    *error = "a jigsaw needs at least two tiles";
    return false;
  }
  // A generator of its own, so changes to the scene painting do not alter the cut. The level
  // number is not mixed in: the same seed and grid give the same tab directions in any level.
  Rng rng(seed * 7919ull + 17);
  std::vector<Tile> tiles = JigsawTiles(W, H, cols, rows, rng);

  // The board: the picture faded on paper, with every tile's outline.
  Canvas board(W, H);
  board.Clear(Rgb(0xF6EEDF));
  Composite(board, picture, 0, 0, 0.24f);
  for (const Tile& t : tiles) StrokeContour(board, t.contour, 3.f, Color{96, 68, 48, 90});

  for (const Tile& t : tiles) {
    RectI r = ContourBounds(t.contour, W, H);
    // The crop starts at the rect's corner, so the contour has to move by the same amount to fit
    // the piece and its mask.
    Contour local = Shifted(t.contour, float(-r.x), float(-r.y));
    Canvas piece = Crop(picture, r);
    // A light cut edge, half of it kept inside the tile by the mask.
    StrokeContour(piece, local, 5.f, Color{255, 255, 255, 120});
    Canvas mask(r.w, r.h);
    FillPath(mask, {local}, Paint::Solid(Color{255, 255, 255, 255}));
    ApplyMask(piece, mask);
    // The layout holds the bounding rectangle including tabs, not the grid cell, so the rectangles
    // of neighbouring tiles overlap.
    AddEntry(table, t.name, r, W, H);
    out->pictures.push_back({t.name, EncodePng(piece)});
  }
  const std::string bgName = recipe.at("background").get<std::string>();
  AddEntry(table, bgName, {0, 0, W, H}, W, H);
  out->pictures.push_back({bgName, EncodeJpeg(board)});
  // Moved only now, because every tile was cropped from it.
  out->finished = std::move(picture);
  return true;
}

}  // namespace

// Builds one level in memory and writes no files. On false `error` says why, and `out` may be
// partly filled.
bool BuildPuzzleLevel(const std::string& recipeJson, int W, int H, const EmojiArt& art,
                      PuzzleLevelOutput* out, std::string* error) {
  // With exceptions turned off here, bad text gives a discarded value. Missing keys and wrong
  // types found later do throw, also inside the cutters, and the catch below turns them into an
  // error text.
  Json recipe = Json::parse(recipeJson, nullptr, false);
  if (recipe.is_discarded() || !recipe.is_object()) {
    *error = "the recipe is not a JSON object";
    return false;
  }
  try {
    out->number = recipe.at("level").get<int>();
    const uint64_t seed = recipe.value("seed", 1);
    // The level number is mixed in, so two levels with the same seed still get different scenes:
    // seed 1 gives 1000006 for level 3 and 1000007 for level 4.
    auto scene = PaintScene(recipe.at("scene").get<std::string>(), recipe.value("top", 0.2f),
                            seed * 1000003ull + uint64_t(out->number), W, H);
    if (!scene) {
      *error = "unknown scene \"" + recipe.at("scene").get<std::string>() + "\"";
      return false;
    }
    Json table = Json::object();
    const std::string cut = recipe.value("cut", "");
    // In the last branch the comma expression sets the error and then yields false.
    bool ok = cut == "objects"  ? BuildObjects(recipe, *scene, art, out, table, error)
              : cut == "jigsaw" ? BuildJigsaw(recipe, *scene, art, seed, out, table, error)
                                : (*error = "unknown cut \"" + cut + "\"", false);
    if (!ok) return false;
    out->layoutText = Json{{"skins", {{"default", table}}}}.dump(1);
  } catch (const Json::exception& e) {
    *error = std::string("bad recipe: ") + e.what();
    return false;
  }
  // Half-size picture of the solved level, stored with the pieces but without a layout entry.
  out->pictures.push_back({"GameTips", EncodeJpeg(Resize(out->finished, W / 2, H / 2))});
  out->thumbnailPng = EncodePng(Resize(out->finished, 270, 360), true);
  return true;
}

// Returns the number of levels written, or -1 at the first failure; levels finished before that
// stay on disk.
int GeneratePuzzles(const std::string& sourceDir, const std::string& outDir, const EmojiArt& art,
                    const std::string& previewDir) {
  auto text = ReadText(sourceDir + "/puzzle/levels.json");
  // A missing file becomes a null value, which fails the object test below just as malformed text
  // does.
  Json plan = text ? Json::parse(*text, nullptr, false) : Json();
  if (!plan.is_object() || !plan.contains("levels") || !plan.contains("picture")) {
    std::fprintf(stderr, "contentgen: %s/puzzle/levels.json is missing or malformed\n",
                 sourceDir.c_str());
    return -1;
  }
  const int W = plan["picture"][0].get<int>(), H = plan["picture"][1].get<int>();
  int written = 0;
  // Shared by the numbered levels and the test level. The recipe is turned back into text because
  // BuildPuzzleLevel takes its JSON as a string.
  auto build = [&](const Json& recipe, PuzzleLevelOutput* lv) {
    std::string error;
    if (BuildPuzzleLevel(recipe.dump(), W, H, art, lv, &error)) return true;
    std::fprintf(stderr, "contentgen: puzzle level %s: %s\n", recipe.value("title", "?").c_str(),
                 error.c_str());
    return false;
  };
  for (const Json& recipe : plan["levels"]) {
    PuzzleLevelOutput lv;
    if (!build(recipe, &lv)) return -1;
    const std::string n = std::to_string(lv.number);
    const std::string folder = "Assets/StorageLevels/Storage" + n + "/";
    std::vector<BundleEntry> entries;
    entries.push_back({folder + "Storage" + n + ".json",
                       std::vector<uint8_t>(lv.layoutText.begin(), lv.layoutText.end())});
    // All pictures get a .png name, including the backgrounds, whose bytes are JPEG.
    for (auto& [name, bytes] : lv.pictures) entries.push_back({folder + name + ".png", bytes});
    bool ok = WriteBundle(outDir + "/resource/Hollowcase/AssetBundle-Android/Storage/storage" + n,
                          entries) &&
              WriteFileIfChanged(outDir + "/assets/Assets/ProjectRes/Level/Storage_" + n + ".png",
                                 lv.thumbnailPng);
    if (!previewDir.empty())
      ok = ok &&
           WriteFileIfChanged(previewDir + "/storage" + n + ".png", EncodePng(lv.finished, true));
    if (!ok) return -1;
    std::printf("puzzle level %s (%s): %zu pictures\n", n.c_str(),
                recipe.value("title", "").c_str(), lv.pictures.size());
    ++written;
  }
  // Optional. It gets no bundle, thumbnail or preview, and its layout is named storage1.json
  // whatever its `level` says, though the recipe must still have that key. It counts towards the
  // returned total.
  if (plan.contains("test")) {
    PuzzleLevelOutput lv;
    if (!build(plan["test"], &lv)) return -1;
    // The level built into the game: its layout and pictures are addressable assets.
    const std::string dir = outDir + "/assets/storage/";
    if (!WriteTextIfChanged(dir + "storage1.json", lv.layoutText)) return -1;
    for (auto& [name, bytes] : lv.pictures)
      if (!WriteFileIfChanged(dir + name + ".png", bytes)) return -1;
    ++written;
  }
  return written;
}

}  // namespace cg
