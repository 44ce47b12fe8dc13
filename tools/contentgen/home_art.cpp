// The home's sprites: every sprite address under Assets/ProjectRes/Home/ that the home records
// name, painted by the recipe content/home/art.json gives its kind and style, as PNG (JPEG for an
// opaque picture named .jpg). A name without a recipe fails the part, so the records never point
// at a picture that was not made. Beside them, outlines.json holds the outline of every PNG (what
// its collider is shaped from), traced here by the game's own tracer so the game need not trace
// them at every start: {"<address>": {"size": [w, h], "paths": [[x0, y0, x1, y1, ...], ...]}},
// in pixels of the picture, y down from its top-left corner.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/sprite.h"
#include "engine/world/sprite_outline.h"
#include "files.h"
#include "generators.h"
#include "home_painters.h"
#include "jpeg_io.h"
#include "png_io.h"

namespace cg {

namespace {

using Json = nlohmann::json;
constexpr const char* kPrefix = "Assets/ProjectRes/Home/";

void CollectSprites(const Json& j, std::set<std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.rfind(kPrefix, 0) == 0) out.insert(s.substr(std::string(kPrefix).size()));
  } else if (j.is_structured()) {
    for (auto& e : j) CollectSprites(e, out);
  }
}

Color Hex(const Json& style, const char* key, Color fallback) {
  auto it = style.find(key);
  if (it == style.end() || !it->is_string()) return fallback;
  return Rgb(uint32_t(std::stoul(it->get<std::string>(), nullptr, 16)));
}

// The outline the game traces from the decoded picture: only the alpha channel counts, and the
// PNG keeps the canvas's alpha as it is.
Json TraceOutline(const Canvas& c) {
  eng::Image image;
  image.width = c.width();
  image.height = c.height();
  image.rgba.resize(c.pixels().size());
  std::copy(c.pixels().begin(), c.pixels().end(), image.rgba.begin());
  Json paths = Json::array();
  for (const auto& path : eng::TraceAlphaOutline(image, {0, 0, c.width(), c.height()})) {
    Json flat = Json::array();
    for (const auto& p : path) {
      flat.push_back(p.x);
      flat.push_back(p.y);
    }
    paths.push_back(std::move(flat));
  }
  return {{"size", {c.width(), c.height()}}, {"paths", std::move(paths)}};
}

}  // namespace

int GenerateHomeSprites(const std::string& sourceDir, const std::string& assetsDir,
                        const EmojiArt& emoji) {
  auto recordsText = ReadText(sourceDir + "/data/home.json");
  auto artText = ReadText(sourceDir + "/home/art.json");
  if (!recordsText || !artText) {
    std::fprintf(stderr, "contentgen: home: data/home.json or home/art.json is missing\n");
    return -1;
  }
  Json records = Json::parse(*recordsText, nullptr, false);
  Json art = Json::parse(*artText, nullptr, false);
  if (records.is_discarded() || art.is_discarded() || !art.contains("kinds") ||
      !art.contains("styles")) {
    std::fprintf(stderr, "contentgen: home: data/home.json or home/art.json is not valid\n");
    return -1;
  }
  std::set<std::string> names;
  CollectSprites(records, names);
  for (auto& extra : art.value("extra", Json::array()))
    names.insert(extra.get<std::string>() + ".png");
  const float ppu = art.value("pixelsPerUnit", 200.f);
  int written = 0;
  Json outlines = Json::object();
  for (const std::string& file : names) {
    std::string ext = file.size() > 4 ? file.substr(file.size() - 4) : "";
    std::string stem = file.substr(0, file.size() - ext.size());
    size_t cut = stem.rfind('_');
    std::string kind = cut == std::string::npos ? stem : stem.substr(0, cut);
    std::string styleName = cut == std::string::npos ? "" : stem.substr(cut + 1);
    auto k = art["kinds"].find(kind);
    auto st = art["styles"].find(styleName);
    if ((ext != ".png" && ext != ".jpg") || k == art["kinds"].end() || st == art["styles"].end()) {
      std::fprintf(stderr, "contentgen: home: no recipe for %s%s (kind \"%s\", style \"%s\")\n",
                   kPrefix, file.c_str(), kind.c_str(), styleName.c_str());
      return -1;
    }
    const std::string painter = k->value("painter", "");
    const Json size = k->contains("size") ? (*k)["size"] : st->value("size", Json::array());
    if (!size.is_array() || size.size() != 2) {
      std::fprintf(stderr, "contentgen: home: %s has no size\n", file.c_str());
      return -1;
    }
    home::Style style;
    style.main = Hex(*st, "main", Rgb(0xCCCCCC));
    style.accent = Hex(*st, "accent", Rgb(0xFFFFFF));
    style.wall = Hex(*st, "wall", Rgb(0xF7E4C8));
    style.trim = Hex(*st, "trim", Rgb(0x9C6B3F));
    style.floor = st->value("floor", "");
    style.worn = styleName == "old";
    if (auto e = art["emoji"].find(painter); e != art["emoji"].end())
      style.emoji = e->value(styleName, e->value("*", ""));
    Canvas c(int(size[0].get<float>() * ppu + 0.5f), int(size[1].get<float>() * ppu + 0.5f));
    if (!home::PaintPiece(painter, c, style, emoji)) {
      std::fprintf(stderr, "contentgen: home: cannot paint %s (painter \"%s\", emoji \"%s\")\n",
                   file.c_str(), painter.c_str(), style.emoji.c_str());
      return -1;
    }
    // Floors are opaque and large: JPEG decodes several times faster than PNG.
    auto bytes = ext == ".jpg" ? EncodeJpeg(c, 92) : EncodePng(c);
    if (bytes.empty() || !WriteFileIfChanged(assetsDir + "/" + kPrefix + file, bytes)) return -1;
    if (ext == ".png") outlines[kPrefix + file] = TraceOutline(c);
    ++written;
  }
  const std::string outlineText = outlines.dump();
  if (!WriteFileIfChanged(assetsDir + "/" + kPrefix + "outlines.json",
                          std::vector<uint8_t>(outlineText.begin(), outlineText.end())))
    return -1;
  std::printf("home: %d sprites\n", written);
  return written;
}

}  // namespace cg
