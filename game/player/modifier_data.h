#pragma once
// Bonuses. `ModifierTypeData` is a bonus as static data describes it (what a furniture piece
// grants when unlocked or while shown); `ModifierData` is a bonus the player holds.
#include <string>

#include "game/player/item_types.h"

class ModifierTypeData {
 public:
  ModifierType modifierType = ModifierType::None;
  ItemType itemType = ItemType::None;
  std::string icon;  // sprite address
  std::string des;
  float increment = 0;
  int quantity = 0;
};

class ModifierData {
 public:
  ModifierData() = default;
  ModifierData(ModifierType modifierType, ItemType itemType, float increment, int quantity)
      : modifierType(modifierType), itemType(itemType), increment(increment), quantity(quantity) {}

  // The bonus this entry adds to a base amount of `quantity` (a relative chance for
  // CustomerDrop, an amount otherwise). Draws from the App's random numbers for chance bonuses.
  float GetSubjoin(int quantity) const;
  void AddIncrement(float change) { increment += change; }
  bool SamePair(ModifierType type, ItemType item) const {
    return modifierType == type && itemType == item;
  }

  ModifierType modifierType = ModifierType::None;
  ItemType itemType = ItemType::None;
  float increment = 0;
  int quantity = 0;
};
