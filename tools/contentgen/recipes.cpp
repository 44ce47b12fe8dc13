/*
 * Turns the level recipe JSON into a plan with one LevelRecipe for each level from 1 to the given
 * count. LoadLevelPlan maps a level's position to a progress value t between 0 and 1, Lerp reads
 * each difficulty setting off the curve at that t, and an entry under "levels" can then replace
 * single values. MaxLevelNum reads the level count from a separate text. An unreadable file, a
 * missing theme list or an unknown theme gives up the whole plan with a message on stderr.
 */
#include "recipes.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "files.h"
#include "scene.h"

namespace cg {

namespace {

using nlohmann::json;

// A plain number holds for all levels, while a pair runs from its first value at t = 0 to its
// second at t = 1: [6, 12] at t = 0.5 gives 9. A missing key or another shape gives the fallback.
float Lerp(const json& curve, const char* key, float t, float fallback) {
  if (!curve.contains(key)) return fallback;
  const json& v = curve[key];
  if (v.is_number()) return v.get<float>();
  if (v.is_array() && v.size() == 2)
    return v[0].get<float>() + (v[1].get<float>() - v[0].get<float>()) * t;
  return fallback;
}

}  // namespace

std::optional<int> MaxLevelNum(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("max_level_num")) return std::nullopt;
  const json& v = j["max_level_num"];
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_string()) {
    try {
      size_t used = 0;
      int n = std::stoi(v.get<std::string>(), &used);
      // stoi stops at the first character it can't use, so "12abc" would pass as 12 without this
      // length check.
      if (used == v.get<std::string>().size()) return n;
    } catch (...) {
    }
  }
  return std::nullopt;
}

std::optional<LevelPlan> LoadLevelPlan(const std::string& path, int count) {
  auto text = ReadText(path);
  if (!text) {
    std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  json j = json::parse(*text, nullptr, false);
  // Parsing doesn't throw here: bad JSON gives a discarded value, which fails is_object. Looking
  // up a missing "themes" inserts null, which fails is_array. The empty check protects the modulo
  // by themes.size() below.
  if (!j.is_object() || !j["themes"].is_array() || j["themes"].empty()) {
    std::fprintf(stderr, "contentgen: %s: needs an object with a \"themes\" list\n", path.c_str());
    return std::nullopt;
  }
  std::vector<std::string> themes;
  for (const auto& t : j["themes"]) {
    themes.push_back(t.get<std::string>());
    if (!IsKnownTheme(themes.back())) {
      std::fprintf(stderr, "contentgen: %s: unknown theme %s\n", path.c_str(),
                   themes.back().c_str());
      return std::nullopt;
    }
  }
  const json curve = j.value("curve", json::object());
  const json overrides = j.value("levels", json::object());
  LevelPlan plan;
  for (int n = 1; n <= count; ++n) {
    LevelRecipe r;
    r.number = n;
    r.seed = j.value("seed", 1ull);
    r.width = j.value("width", 2160);
    r.height = j.value("height", 3840);
    r.theme = themes[size_t(n - 1) % themes.size()];
    // A gentle wave on top of the rise gives the odd breather level.
    float t = count > 1 ? float(n - 1) / float(count - 1) : 0.f;
    // Rises fastest early on, so the middle levels are already busy.
    t = std::pow(t, curve.value("exponent", 1.f));
    // The wave is scaled by t, so it moves a level by at most 5% of its own progress and leaves
    // level 1 at 0. The clamp keeps t from running past the end of a curve pair.
    t = std::clamp(t + 0.05f * std::sin(n * 1.7f) * t, 0.f, 1.f);
    Difficulty& d = r.difficulty;
    d.items = int(std::lround(Lerp(curve, "items", t, 6)));
    d.itemSize = Lerp(curve, "itemSize", t, 200);
    d.rotation = Lerp(curve, "rotation", t, 0);
    d.decoySize[0] = Lerp(curve, "decoyMin", t, 150);
    d.decoySize[1] = Lerp(curve, "decoyMax", t, 220);
    d.spacing = Lerp(curve, "spacing", t, 1.1f);
    d.lookAlike = Lerp(curve, "lookAlike", t, 0);
    d.cover = n >= curve.value("coverFromLevel", 1) ? Lerp(curve, "cover", t, 0) : 0.f;
    d.coverMax = Lerp(curve, "coverMax", t, 0.3f);
    // Overrides are keyed by the level number as text, such as "7". A key left out keeps the
    // computed value, and a "cover" given here applies even before coverFromLevel.
    if (overrides.contains(std::to_string(n))) {
      const json& o = overrides[std::to_string(n)];
      r.theme = o.value("theme", r.theme);
      d.items = o.value("items", d.items);
      d.itemSize = o.value("itemSize", d.itemSize);
      d.rotation = o.value("rotation", d.rotation);
      d.spacing = o.value("spacing", d.spacing);
      d.cover = o.value("cover", d.cover);
      d.lookAlike = o.value("lookAlike", d.lookAlike);
      if (!IsKnownTheme(r.theme)) {
        std::fprintf(stderr, "contentgen: %s: level %d: unknown theme %s\n", path.c_str(), n,
                     r.theme.c_str());
        return std::nullopt;
      }
    }
    // Comes after the overrides so that hand-set counts are held to 1 to 15 as well.
    d.items = std::clamp(d.items, 1, 15);
    plan.levels.push_back(r);
  }
  return plan;
}

}  // namespace cg
