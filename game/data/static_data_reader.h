#pragma once
// Reads the static data authored as JSON under content/data (shipped as the "Data/" assets).
//
// Asset files are arrays of assets: {"class": "FurnitureItemData", "asset": "<unique name>",
// <fields>}. A field that refers to another asset holds that asset's name; a reward line's
// "reaward" may instead be an object with the ItemData fields, the form the Config/ files use.
// Vectors are {"x", "y", "z"} objects; sprites are asset addresses. The root file holds
// {"assetFiles": [addresses], "StaticGameData": {<root fields>}}.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/static_game_data.h"

// Everything one read produced: the root and every named asset.
class StaticDataSet {
 public:
  std::shared_ptr<StaticGameData> root;
  std::map<std::string, std::shared_ptr<DataAsset>> assets;

  template <class T>
  std::shared_ptr<T> Find(const std::string& name) const {
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
};

class StaticDataReader {
 public:
  // Reads the root text and the asset files it names through `loadText` (address → text).
  // Every problem is appended to `errors`; the result is nullopt when anything was wrong, since
  // half a catalogue would fail later in ways that are hard to trace. The home's records (areas,
  // furniture slots and pieces, home events) are the exception: a malformed or missing one is
  // left out, with the records that refer to it, and named in `errors`, so the game starts with
  // the home it can build.
  static std::optional<StaticDataSet> Read(
      const std::string& rootText,
      const std::function<std::optional<std::string>(const std::string&)>& loadText,
      std::vector<std::string>& errors);

  // Reward lines and tables in the self-contained form of the Config/ files (items inline).
  // Throw JsonFieldError on a malformed entry.
  static std::vector<TurnplateData> ReadTurnplateDatas(const nlohmann::ordered_json& array);
  static std::vector<std::shared_ptr<TaskData>> ReadTaskDatas(const nlohmann::ordered_json& array);
  // Reward lines whose items are names of assets in `set` (scene settings use this form).
  static std::vector<RewardItemData> ReadRewards(const nlohmann::ordered_json& array,
                                                 const StaticDataSet& set);
};
