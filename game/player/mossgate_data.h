#pragma once
// The home save record: everything the player owns and has achieved. Field names are the keys of
// the "mossgateData" save file.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/player/item_types.h"
#include "game/player/modifier_data.h"
#include "game/player/save_item_data.h"

// A generic named value; kept in the save, used by no feature.
class BaseData {
 public:
  BaseData() = default;
  BaseData(std::string key, int value) : key(std::move(key)), value(value) {}

  std::string key;
  std::string description;
  int value = 0;
  int min = 0;
  int max = 100;
};

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

class MossgateData {
 public:
  int homeLevel = 0;
  int heart = 0;
  int gemstone = 0;
  int star = 0;
  int strength = 30;
  int tipProps = 0;
  std::map<ItemType, RecordList<SaveItemData>> saveItemDatas;
  RecordList<FurnitureSlot> furntiureSolts;
  RecordList<SaveTreasure> treasures;
  RecordList<SaveTreasure> sceneTreasures;
  std::vector<ModifierData> saveModifier;
  RecordList<SaveCat> catItemDatas;
  std::shared_ptr<SaveItemData> catBait;       // none in a new record
  std::optional<RecordList<SaveCat>> catbowl;  // none in a new record
  std::optional<std::string> merchantName;     // none in a new record
  std::map<TutorialType, std::vector<int>> tutorialGuides;
  int levelProgress = 1;
  std::vector<int> dramaLevelsList;
  std::vector<int> tidyUpLevelsList;
  std::vector<BaseData> baseDatasList;
  std::string freeTurnplate;
  int turnplate = 1;
  bool turnplateAD = false;
  // The wheel entry drawn for a spin that has not been paid yet (-1: none). Stored before the
  // highlight runs, so a spin cut short by a quit is paid once at the next start.
  int turnplateSpin = -1;
  int checkDays = 0;
  int singinDays = 0;
  int speciaLevelAdCount = 0;

  nlohmann::ordered_json ToJson() const;
  // Throws JsonFieldError when the JSON is not a home save record.
  static MossgateData FromJson(const nlohmann::ordered_json& in);
};
