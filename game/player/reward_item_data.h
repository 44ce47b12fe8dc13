#pragma once
// One line of a reward: an item and an amount, possibly drawn from a range and raised by a bonus.
#include <memory>
#include <string>

#include "game/player/item_types.h"

class ItemData;
class SaveItemData;

class RewardItemData {
 public:
  std::shared_ptr<ItemData> reaward;  // a static item, shared with static data; null = no item
  ModifierType modifierType = ModifierType::None;
  int min = 0;
  int max = 0;
  bool random = false;
  int quantity = 0;
  int extra = 0;

  // Draws the amount (when `random`) and works out the bonus amount from the player's active
  // bonuses. Needs a live GameDataManager for the bonus; without one there is no bonus.
  void SetNum();
  // The item's saved form with this line's amount; null without an item.
  std::shared_ptr<SaveItemData> GetSaveData() const;
};

class UnlockCondition {
 public:
  enum UnlockConditionType unlockConditionType = UnlockConditionType::ItemNum;
  ItemType Item = ItemType::None;
  std::string id;
  int num = 0;
};
