/*
 * Builds the imagination levels: a painted room cut down to a wide background, with objects and
 * their tap, drag and move flags laid over it. GenerateImagination reads the plan and hands each
 * recipe to BuildImaginationLevel, which lets AddMechanism turn every piece into several items in
 * a LevelBuilder. The items then become JSON entries and encoded pictures, while the ones visible
 * at the start are also composited into a hint picture. Items refer to each other by name only,
 * and the same names serve as picture file names. The results go into one bundle per level, and
 * the test level is also written out as loose files.
 */
#include "imagination.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "bundle_writer.h"
#include "canvas.h"
#include "files.h"
#include "jpeg_io.h"
#include "png_io.h"
#include "rng.h"
#include "scene.h"
#include "scene_parts.h"

namespace cg {

namespace {

using Json = nlohmann::ordered_json;

// Scale between background pixels and the units of locPos and movePos.
constexpr float kPixelsPerUnit = 100;
// Size the room is painted at; the level's background is a band of it spanning the full width.
constexpr int kRoomW = 2160, kRoomH = 3840;

// Drawing orders: the room, furniture, what hides in or behind it, what covers it, the key.
constexpr int kOrderRoom = 0, kOrderBehind = 5, kOrderFurniture = 10, kOrderInside = 20,
              kOrderCover = 30, kOrderKey = 40;

// One object of a level before export. Its name is both the key other items' flags refer to and
// its picture's file name, so it has to be unique within the level.
struct Item {
  std::string name, des;
  Canvas picture;
  Vec2 at;  // centre, background pixels
  int order = kOrderFurniture;
  // Copied key by key into the item's JSON entry, and read again to decide whether the hint
  // picture shows the item.
  Json flags = Json::object();
};

Json V3(float x, float y, float z = 0) {
  return Json{{"x", x}, {"y", y}, {"z", z}};
}

// Collects a level's items in the order they are added, which is also the order they are exported
// and composited in.
class LevelBuilder {
 public:
  LevelBuilder(int w, int h, const EmojiArt& art) : w_(w), h_(h), art_(art) {}

  // Moves the origin from the top left corner to the centre and turns y upwards. On a 2000 x 1000
  // background, the pixel (1500, 250) becomes x = 5, y = 2.5.
  Json Position(Vec2 at) const {
    return V3((at.x - w_ / 2.f) / kPixelsPerUnit, (h_ / 2.f - at.y) / kPixelsPerUnit);
  }

  // An unknown name and an artwork that draws nothing both end as an empty canvas, which is what
  // counts as failure here.
  bool Emoji(const std::string& name, float size, Canvas* out, std::string* error) const {
    std::string found = art_.Find(name);
    *out = found.empty() ? Canvas() : art_.DrawTrimmed(found, size);
    if (out->width() == 0) *error = "unknown emoji \"" + name + "\"";
    return out->width() != 0;
  }

  std::vector<Item> items;
  int w_, h_;
  // Held by reference, so the artwork must outlive the builder.
  const EmojiArt& art_;
};

// Both states share one canvas size and outer frame, so swapping them at the same centre does not
// shift the cupboard.
Canvas Cupboard(bool open) {
  Canvas c(420, 560);
  const Color wood = Rgb(0x9C6B43), dark = Rgb(0x5E3B22), inside = Rgb(0x3A2616);
  FillRoundRect(c, 20, 20, 380, 520, 18, Paint::Solid(dark));
  if (!open) {
    FillRoundRect(c, 32, 32, 174, 496, 10, Paint::Solid(wood));
    FillRoundRect(c, 214, 32, 174, 496, 10, Paint::Solid(wood));
    StrokeRoundRect(c, 52, 62, 134, 436, 8, 6, Paint::Solid(Shade(wood, 0.8f)));
    StrokeRoundRect(c, 234, 62, 134, 436, 8, 6, Paint::Solid(Shade(wood, 0.8f)));
    FillEllipse(c, 190, 290, 11, 11, Paint::Solid(Rgb(0xE8C468)));
    FillEllipse(c, 230, 290, 11, 11, Paint::Solid(Rgb(0xE8C468)));
  } else {
    FillRoundRect(c, 40, 40, 340, 480, 8, Paint::Solid(inside));
    // The shelf leaves a lower compartment from y = 314 to 520. AddMechanism puts the target 100
    // below the canvas centre, at y = 380, which falls inside it; move the two together.
    FillRect(c, 40, 300, 340, 14, Paint::Solid(dark));
    // The doors swung towards the viewer: thin slanted panels at both sides.
    FillPolygon(c, {{0, 40}, {34, 20}, {34, 540}, {0, 520}}, Paint::Solid(Shade(wood, 1.1f)));
    FillPolygon(c, {{386, 20}, {420, 40}, {420, 520}, {386, 540}}, Paint::Solid(Shade(wood, 1.1f)));
  }
  return c;
}

Canvas Window() {
  Canvas c(460, 520);
  FillRoundRect(c, 0, 0, 460, 520, 16, Paint::Solid(Rgb(0xF4F0E6)));
  FillRect(c, 24, 24, 412, 472, Paint::Linear({0, 24}, Rgb(0x8FC8F0), {0, 496}, Rgb(0xDDF1FF)));
  FillRect(c, 222, 24, 16, 472, Paint::Solid(Rgb(0xF4F0E6)));
  FillRect(c, 24, 250, 412, 16, Paint::Solid(Rgb(0xF4F0E6)));
  return c;
}

// Slightly larger than the window it hangs over. The eight folds of 55 make 440 pixels of cloth,
// enough to hide the 412 pixels of glass when both share a centre.
Canvas Curtain() {
  Canvas c(480, 600);
  const Color red = Rgb(0xB8383F);
  FillRect(c, 0, 0, 480, 30, Paint::Solid(Rgb(0x6B4A2F)));
  // Each fold has its own gradient from the shaded red to the full one, and the jump between
  // neighbours reads as a crease.
  for (int i = 0; i < 8; ++i)
    FillRect(c, 20.f + i * 55, 30, 55, 560,
             Paint::Linear({20.f + i * 55, 0}, Shade(red, 0.8f), {75.f + i * 55, 0}, red));
  return c;
}

// The body from y = 180 down is the same in both states and only the lid differs, so the shut and
// open chests can trade places without a jump.
Canvas Chest(bool open) {
  Canvas c(440, 360);
  const Color wood = Rgb(0x8A5A34), band = Rgb(0xC9A24A);
  if (open) {
    FillPolygon(c, {{30, 150}, {410, 150}, {380, 20}, {60, 20}}, Paint::Solid(Shade(wood, 0.9f)));
    FillRect(c, 30, 150, 380, 40, Paint::Solid(Rgb(0x2E1D10)));
  } else {
    FillRoundRect(c, 30, 60, 380, 130, 40, Paint::Solid(Shade(wood, 1.1f)));
  }
  FillRoundRect(c, 30, 180, 380, 170, 12, Paint::Solid(wood));
  FillRect(c, 30, 180, 380, 16, Paint::Solid(band));
  FillRect(c, 80, 180, 24, 170, Paint::Solid(band));
  FillRect(c, 336, 180, 24, 170, Paint::Solid(band));
  return c;
}

// Adds one recipe piece as a group of items, appended back to front because the hint picture is
// composited in that order. The index makes the generated names unique, while the target keeps the
// recipe's own name. A missing required field throws a Json exception, which BuildImaginationLevel
// turns into its error text.
bool AddMechanism(LevelBuilder& b, const Json& p, int index, std::string* error) {
  const std::string kind = p.at("kind"), name = p.at("name"), des = p.value("des", "");
  const Vec2 at{p.at("at")[0].get<float>(), p.at("at")[1].get<float>()};
  const std::string tag = std::to_string(index);
  Item target{name, des, {}, at, kOrderInside};
  // Checked before anything is added, so an unknown emoji leaves the item list as it was.
  if (!b.Emoji(p.at("emoji"), p.value("size", 150.f), &target.picture, error)) return false;
  target.flags = {{"isTargetItem", true}, {"isCanOnClick", true}};
  auto add = [&](Item item) { b.items.push_back(std::move(item)); };

  if (kind == "plain" || kind == "lens") {
    // Besides marking the item for the game, this flag keeps it out of the hint picture.
    if (kind == "lens") target.flags["needMagnigier"] = true;
    add(std::move(target));
  } else if (kind == "cupboard") {
    const std::string shut = "guizi" + tag + "_guan", open = "guizi" + tag + "_kai";
    // The open cupboard and the target start hidden, and the shut one on top takes the tap. Its
    // response list names all three, itself included.
    add({open, "", Cupboard(true), at, kOrderFurniture, {{"isStartHide", true}}});
    target.at = {at.x, at.y + 100};
    target.flags["isStartHide"] = true;
    add(std::move(target));
    add({shut,
         "",
         Cupboard(false),
         at,
         kOrderCover,
         {{"isCanOnClick", true},
          {"isResponseObj", true},
          {"responseObjList", {shut, open, name}}}});
  } else if (kind == "curtain") {
    const std::string window = "chuanghu" + tag, curtain = "chuanglian" + tag;
    add({window, "", Window(), at, kOrderBehind});
    // Needs no isStartHide: the curtain's higher drawing order is what hides it.
    add(std::move(target));
    // The cloth reaches 220 pixels to each side of its centre, so after a move of 330 its left
    // edge stands 110 to the right of the target's centre. A target of the default size 150
    // reaches only about 75 and comes free.
    const Vec2 aside{at.x + 330, at.y};
    add({curtain,
         "",
         Curtain(),
         at,
         kOrderCover,
         {{"isCanOnClick", true}, {"isMove", true}, {"movePos", b.Position(aside)}}});
  } else if (kind == "frame") {
    const std::string frame = "huakuang" + tag;
    Canvas picture;
    if (!b.Emoji("framed-picture", 300, &picture, error)) return false;
    // The target waits hidden below the frame, where it appears to have dropped once the frame is
    // tapped and tilts.
    target.at = {at.x, at.y + 260};
    target.flags["isStartHide"] = true;
    add(std::move(target));
    add({frame,
         "",
         std::move(picture),
         at,
         kOrderCover,
         {{"isCanOnClick", true},
          {"isRotate", true},
          {"rotatePos", V3(0, 0, -20)},
          {"isResponseObj", true},
          {"responseObjList", {name}}}});
  } else if (kind == "lock") {
    const std::string shut = "xiangzi" + tag + "_guan", open = "xiangzi" + tag + "_kai",
                      lock = "suo" + tag, key = "yaoshi" + tag;
    Canvas lockPicture, keyPicture;
    if (!b.Emoji("locked", 110, &lockPicture, error) ||
        !b.Emoji("old-key", 150, &keyPicture, error))
      return false;
    // Both chests share a place and an order, which works because the open one starts hidden.
    add({shut, "", Chest(false), at, kOrderFurniture});
    add({open, "", Chest(true), at, kOrderFurniture, {{"isStartHide", true}}});
    // 70 above the centre is y = 110 on the chest canvas, in front of the raised lid (20 to 150).
    target.at = {at.x, at.y - 70};
    target.flags["isStartHide"] = true;
    add(std::move(target));
    add({lock,
         "",
         std::move(lockPicture),
         {at.x, at.y + 40},
         kOrderCover,
         {{"isCanOnClick", true}}});
    const Vec2 keyAt{p.at("key_at")[0].get<float>(), p.at("key_at")[1].get<float>()};
    // The key has the highest order, so it stays above everything while dragged. dragEachName is
    // the item it has to reach, and the other list names all five items of the group. `name` is
    // used because `target` has been moved from by now.
    add({key,
         "",
         std::move(keyPicture),
         keyAt,
         kOrderKey,
         {{"isCanOnClick", true},
          {"isDrag", true},
          {"dragEachName", lock},
          {"dragEachOtherList", {shut, open, lock, key, name}}}});
  } else {
    *error = "unknown kind \"" + kind + "\"";
    return false;
  }
  return true;
}

}  // namespace

// Returns false with `error` set for an unknown theme, a failed piece or any Json exception. `out`
// may then be partly filled and should be dropped.
bool BuildImaginationLevel(const std::string& recipeJson, int bgW, int bgH, int bandTop,
                           const EmojiArt& art, ImaginationLevelOutput* out, std::string* error) {
  try {
    const Json recipe = Json::parse(recipeJson);
    out->number = recipe.at("number");
    const std::string theme = recipe.at("theme");
    if (!IsKnownTheme(theme)) {
      *error = "unknown theme \"" + theme + "\"";
      return false;
    }
    Canvas room(kRoomW, kRoomH);
    Rng rng(recipe.value("seed", 1));
    DrawScene(room, theme, rng);
    // The band keeps the background's proportions, so scaling does not distort it: for a 1080 x
    // 540 background it is 2160 * 540 / 1080 = 1080 high. It lies within the room as long as
    // bandTop plus that height is at most 3840.
    Canvas background = Resize(Crop(room, {0, bandTop, kRoomW, kRoomW * bgH / bgW}), bgW, bgH);

    LevelBuilder b(bgW, bgH, art);
    const std::string bgName = "beijing";
    // The background goes first and without a picture of its own; the export loop recognises it by
    // name and encodes `background` in its place.
    b.items.push_back({bgName, "", Canvas(), {bgW / 2.f, bgH / 2.f}, kOrderRoom});
    int index = 0;
    for (const Json& piece : recipe.at("pieces"))
      if (!AddMechanism(b, piece, index++, error)) return false;

    Json list = Json::array();
    list.push_back(
        {{"itemName", recipe.at("caption")}, {"itemDes", recipe.at("hint")}, {"sortingOrder", -1}});
    // A copy, because the background is encoded without any items on it.
    Canvas finished = background;
    for (Item& item : b.items) {
      Json entry = {{"itemName", item.name},
                    {"itemDes", item.des},
                    {"locPos", b.Position(item.at)},
                    {"sortingOrder", item.order}};
      // Written after the fixed keys, so a flag with the same key would replace one of them.
      for (auto& [k, v] : item.flags.items()) entry[k] = v;
      list.push_back(entry);
      if (item.name == bgName) {
        out->pictures.push_back({bgName, EncodeJpeg(background, 88)});
        continue;
      }
      // Hidden and lens items are left out so that the hint shows the level as it looks at the
      // start; their pictures are exported all the same. Item positions are centres, hence the
      // half sizes.
      if (!entry.value("isStartHide", false) && !entry.value("needMagnigier", false))
        Composite(finished, item.picture, int(item.at.x - item.picture.width() / 2.f),
                  int(item.at.y - item.picture.height() / 2.f));
      out->pictures.push_back({item.name, EncodePng(item.picture)});
    }
    out->levelText = list.dump(1);
    // Has to follow the loop, since only then does `finished` hold every visible item.
    out->pictures.push_back({"GameTips", EncodeJpeg(Resize(finished, bgW / 3, bgH / 3), 85)});
    return true;
  } catch (const Json::exception& e) {
    *error = std::string("bad recipe: ") + e.what();
    return false;
  }
}

// Stops at the first level that fails and returns -1; bundles written before that stay on disk.
int GenerateImagination(const std::string& sourceDir, const std::string& outDir,
                        const EmojiArt& art) {
  auto text = ReadText(sourceDir + "/imagination/levels.json");
  // An unreadable file gives a null value and broken text a discarded one, so the single check
  // below covers both.
  Json plan = text ? Json::parse(*text, nullptr, false) : Json();
  if (!plan.is_object() || !plan.contains("levels") || !plan.contains("background")) {
    std::fprintf(stderr, "contentgen: %s/imagination/levels.json is missing or malformed\n",
                 sourceDir.c_str());
    return -1;
  }
  const int W = plan["background"][0], H = plan["background"][1];
  const int top = plan.value("band_top", 0);
  const int test = plan.value("test", -1);
  int written = 0;
  for (const Json& recipe : plan["levels"]) {
    ImaginationLevelOutput lv;
    std::string error;
    if (!BuildImaginationLevel(recipe.dump(), W, H, top, art, &lv, &error)) {
      std::fprintf(stderr, "contentgen: imagination level %d: %s\n", recipe.value("number", -1),
                   error.c_str());
      return -1;
    }
    const std::string n = std::to_string(lv.number);
    const std::string folder = "Assets/ImaginationLevels/Imagination" + n + "/";
    std::vector<BundleEntry> entries;
    entries.push_back({folder + "Imagination" + n + ".asset",
                       std::vector<uint8_t>(lv.levelText.begin(), lv.levelText.end())});
    // The names end in .png for every picture, also for the background and GameTips, whose bytes
    // are JPEG.
    for (auto& [name, bytes] : lv.pictures) entries.push_back({folder + name + ".png", bytes});
    if (!WriteBundle(
            outDir + "/resource/Hollowcase/AssetBundle-Android/Imagination/imagination" + n,
            entries))
      return -1;
    if (lv.number == test) {
      // The built-in copy the scene's test mode plays without a server.
      if (!WriteTextIfChanged(outDir + "/assets/Config/level" + n + ".json", lv.levelText))
        return -1;
      for (auto& [name, bytes] : lv.pictures)
        if (!WriteFileIfChanged(outDir + "/assets/imagination/" + name + ".png", bytes)) return -1;
    }
    std::printf("imagination level %s: %zu pictures\n", n.c_str(), lv.pictures.size());
    ++written;
  }
  return written;
}

}  // namespace cg
