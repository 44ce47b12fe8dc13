#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "files.h"
#include "generators.h"
#include "recipes.h"

namespace cg {

namespace {

using nlohmann::json;

bool CheckReward(const json& line, const std::string& where) {
  static const char* keys[] = {"reaward", "modifierType", "min",  "max",
                               "random",  "quantity",     "extra"};
  for (const char* k : keys)
    if (!line.contains(k)) {
      std::fprintf(stderr, "contentgen: %s: reward line without \"%s\"\n", where.c_str(), k);
      return false;
    }
  const json& item = line["reaward"];
  for (const char* k : {"itemName", "itemDes", "saveId", "itemType", "quality"})
    if (!item.contains(k)) {
      std::fprintf(stderr, "contentgen: %s: reward item without \"%s\"\n", where.c_str(), k);
      return false;
    }
  return true;
}

// The shapes the game's config loader reads; a mistake here would only show up in play.
bool Check(const std::string& name, const json& j, int levelCount) {
  if (name == "LevelConfig") {
    for (const char* k : {"max_level_num", "maxPuzzleLevelNum", "maxBigNum"})
      if (!j.contains(k)) {
        std::fprintf(stderr, "contentgen: LevelConfig needs \"%s\"\n", k);
        return false;
      }
    return MaxLevelNum(j.dump()).value_or(-1) == levelCount;
  }
  if (name == "TurnplateDatas") {
    if (!j.is_array() || j.empty()) return false;
    double sum = 0;
    for (const auto& s : j) {
      if (!s.contains("pre") || !s.contains("name") || !s["item"].is_array()) return false;
      // The wheel draws by these chances: each one a number from 0 up, all of them adding to 1.
      if (!s["pre"].is_number() || !std::isfinite(s["pre"].get<double>()) ||
          s["pre"].get<double>() < 0) {
        std::fprintf(stderr, "contentgen: TurnplateDatas \"%s\" has a bad chance\n",
                     s["name"].dump().c_str());
        return false;
      }
      sum += s["pre"].get<double>();
      for (const auto& line : s["item"])
        if (!CheckReward(line, name)) return false;
    }
    if (std::fabs(sum - 1) > 1e-4) {
      std::fprintf(stderr, "contentgen: TurnplateDatas chances add up to %g, not 1\n", sum);
      return false;
    }
    return true;
  }
  if (name == "TaskDatas") {
    if (!j.is_array() || j.empty()) return false;
    for (const auto& t : j) {
      for (const char* k : {"saveId", "taskName", "taskDes", "taskType", "grade", "tags", "icon",
                            "targetNum", "currentTarget", "isGet", "isOverlay", "awardItems"})
        if (!t.contains(k)) {
          std::fprintf(stderr, "contentgen: TaskDatas entry without \"%s\"\n", k);
          return false;
        }
      for (const auto& line : t["awardItems"])
        if (!CheckReward(line, name)) return false;
    }
    return true;
  }
  if (name == "SpecialLevelConfig") {
    // The special puzzle pieces: each entry names its level and piece.
    if (!j.is_object() || !j.contains("SpecialLevels") || !j["SpecialLevels"].is_array())
      return false;
    for (const auto& e : j["SpecialLevels"])
      if (!e.is_object() || !e.value("specialLevelID", json()).is_number_integer() ||
          !e.value("specialName", json()).is_string())
        return false;
    return true;
  }
  if (std::string(name).rfind("language", 0) == 0) {
    // The text table: every key once, every text a string.
    if (!j.is_object() || !j.contains("TextLanguages") || !j["TextLanguages"].is_array())
      return false;
    std::set<std::string> keys;
    for (const auto& e : j["TextLanguages"]) {
      if (!e.is_object() || !e.contains("Key") || !e["Key"].is_string() || !e.contains("Content") ||
          !e["Content"].is_string())
        return false;
      if (!keys.insert(e["Key"].get<std::string>()).second) {
        std::fprintf(stderr, "contentgen: text key \"%s\" given twice\n",
                     e["Key"].get<std::string>().c_str());
        return false;
      }
    }
    return true;
  }
  return true;  // AwardData and ShopItemsData are read but not interpreted by the game
}

}  // namespace

int CopyConfig(const std::string& source, const std::string& assets, int levelCount) {
  int n = 0;
  // Every language gives a text for each key of the Chinese table, and no others: a key one
  // language lacks would show another language's words (or the scene's own) in its place.
  std::set<std::string> chineseKeys;
  for (const char* name :
       {"LevelConfig", "TaskDatas", "TurnplateDatas", "AwardData", "ShopItemsData",
        "SpecialLevelConfig", "languageChineseSimplified", "languageEnglish"}) {
    std::string from = source + "/Config/" + name + ".json";
    auto text = ReadText(from);
    json j = text ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
    if (j.is_discarded() || !Check(name, j, levelCount)) {
      std::fprintf(stderr, "contentgen: %s is missing or malformed\n", from.c_str());
      return -1;
    }
    if (std::string(name).rfind("language", 0) == 0) {
      std::set<std::string> keys;
      for (const auto& e : j["TextLanguages"]) keys.insert(e["Key"].get<std::string>());
      if (chineseKeys.empty()) {
        chineseKeys = keys;
      } else if (keys != chineseKeys) {
        std::fprintf(stderr, "contentgen: %s has other keys than languageChineseSimplified\n",
                     from.c_str());
        return -1;
      }
    }
    if (!WriteTextIfChanged(assets + "/Config/" + name + ".json", *text)) return -1;
    ++n;
  }
  return n;
}

}  // namespace cg
