/*
 * Turns the JSON object table into object definitions resolved against the emoji artwork, and
 * looks them up by theme. A failed check is printed and loading goes on, so one run can list
 * several faults, but a single fault means no catalog. The result keeps a plain pointer to the
 * artwork, which must outlive it.
 */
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

std::optional<Catalog> LoadCatalog(const std::string& path, const EmojiArt& art) {
  auto text = ReadText(path);
  if (!text) {
    std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  // With exceptions off, malformed text parses to a discarded value, which the array test below
  // also turns away.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_array()) {
    std::fprintf(stderr, "contentgen: %s is not a JSON array\n", path.c_str());
    return std::nullopt;
  }
  Catalog cat;
  cat.art = &art;
  std::set<std::string> names;
  std::set<std::string> pictures;
  bool ok = true;
  for (const auto& o : j) {
    ObjectDef d;
    d.emoji = o.value("emoji", o.value("cp", ""));
    d.name = o.value("name", "");
    d.group = o.value("group", "");
    for (const auto& t : o.value("themes", nlohmann::json::array()))
      d.themes.push_back(t.get<std::string>());
    auto fail = [&](const char* why) {
      std::fprintf(stderr, "contentgen: %s: object %s %s: %s\n", path.c_str(), d.emoji.c_str(),
                   d.name.c_str(), why);
      ok = false;
    };
    if (d.name.empty() || d.name == "backdrop") fail("needs a piece name other than backdrop");
    if (!names.insert(d.name).second) fail("name used twice");
    // Duplicates are judged by this resolved name, so a code point and an artwork name for the
    // same emoji count as one picture.
    d.art = art.Find(d.emoji);
    auto visible = d.art.empty() ? std::nullopt : art.Visible(d.art);
    if (!visible)
      fail("the emoji artwork has no picture for it");
    else if (!pictures.insert(d.art).second)
      fail("picture used twice");
    for (const auto& t : d.themes)
      if (!IsKnownTheme(t)) fail("unknown theme");
    if (visible) d.visible = *visible;
    cat.objects.push_back(std::move(d));
  }
  if (!ok) return std::nullopt;
  return cat;
}

}  // namespace cg
