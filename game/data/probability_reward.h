#pragma once
// Reward tables: entries with a chance weight and the lines they pay.
#include <string>
#include <vector>

#include "game/player/item_types.h"
#include "game/player/reward_item_data.h"

class ProbabilityReward {
 public:
  // The entry's chance; a CustomerDrop entry grows with the player's matching bonus.
  float GetProbability() const;
  // Draws every line's amount afresh and yields the entry's lines.
  std::vector<RewardItemData>& GetAwardItems();

  float probability = 0;
  ModifierType modifierType = ModifierType::None;
  std::vector<RewardItemData> reawardItemDatas;
};

class CustomerDropData {
 public:
  RewardItemData GetBaseReward(int level);

  std::vector<RewardItemData> baseReward;  // indexed by customer level
  std::vector<ProbabilityReward> probabilities;
};

// One sector of the lucky wheel.
class TurnplateData {
 public:
  float pre = 0;
  std::string name;
  std::vector<RewardItemData> item;
};
