#include "catalog.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "files.h"
#include "scene.h"

namespace cg {

std::vector<int> Catalog::ForTheme(const std::string& theme) const {
  std::vector<int> out;
  for (size_t i = 0; i < objects.size(); ++i)
    for (const auto& t : objects[i].themes)
      if (t == theme) out.push_back(int(i));
  return out;
}

std::optional<Catalog> LoadCatalog(const std::string& path, EmojiFont& font) {
  auto text = ReadText(path);
  if (!text) {
    std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_array()) {
    std::fprintf(stderr, "contentgen: %s is not a JSON array\n", path.c_str());
    return std::nullopt;
  }
  Catalog cat;
  std::set<std::string> names;
  std::set<uint32_t> cps;
  bool ok = true;
  for (const auto& o : j) {
    ObjectDef d;
    d.codepoint = uint32_t(std::stoul(o.value("cp", "0"), nullptr, 16));
    d.name = o.value("name", "");
    d.group = o.value("group", "");
    for (const auto& t : o.value("themes", nlohmann::json::array()))
      d.themes.push_back(t.get<std::string>());
    auto fail = [&](const char* why) {
      std::fprintf(stderr, "contentgen: %s: object %X %s: %s\n", path.c_str(), d.codepoint,
                   d.name.c_str(), why);
      ok = false;
    };
    if (d.name.empty() || d.name == "backdrop") fail("needs a piece name other than backdrop");
    if (!names.insert(d.name).second) fail("name used twice");
    if (!cps.insert(d.codepoint).second) fail("code point used twice");
    for (const auto& t : d.themes)
      if (!IsKnownTheme(t)) fail("unknown theme");
    const Canvas& g = font.Glyph(d.codepoint);
    if (g.width() == 0) fail("the emoji font has no picture for it");
    d.glyph = &g;
    cat.objects.push_back(std::move(d));
  }
  if (!ok) return std::nullopt;
  return cat;
}

}  // namespace cg
