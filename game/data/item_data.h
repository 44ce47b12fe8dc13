#pragma once
// Items: everything the player can own or earn. Every item asset derives from ItemData; sprites
// are held as addresses of the built assets ("Assets/ProjectRes/Item/Star.png").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/data/data_asset.h"
#include "game/data/probability_reward.h"
#include "game/player/item_types.h"
#include "game/player/reward_item_data.h"

class SaveItemData;
class SaveTreasure;

class ItemData : public DataAsset {
 public:
  // The item's saved form: a plain record of this item with `saveType` Default.
  virtual std::shared_ptr<SaveItemData> GetSaveData(int num) const;

  std::string itemName;
  std::string itemDes;
  std::string saveId;
  ItemType itemType = ItemType::None;
  std::string icon;
  int quality = 0;
};

class CatNestItemData : public ItemData {
 public:
  RewardItemData expenditure;
};

class CatFoodItemData : public ItemData {
 public:
  int favorability = 0;
  bool canAd = false;
};

class TreasureItemData : public ItemData {
 public:
  std::shared_ptr<SaveTreasure> GetSaveTreasure(const std::string& timeid,
                                                eng::Vec3 position) const;

  int time = 0;  // opening time, minutes
  std::string skin;
  std::vector<ProbabilityReward> probabilityReward;
};
