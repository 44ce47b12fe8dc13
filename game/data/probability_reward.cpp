/*
 * Applies the player's bonus to an entry's chance and calls SetNum on the stored reward lines in
 * place, not on copies.
 */
#include "game/data/probability_reward.h"

#include "game/data/item_data.h"
#include "game/player/game_data_manager.h"

float ProbabilityReward::GetProbability() const {
  if (modifierType != ModifierType::CustomerDrop || reawardItemDatas.empty()) return probability;
  const RewardItemData& first = reawardItemDatas.front();
  auto* store = GameDataManager::Instance.get();
  if (!store || !first.reaward) return probability;
  // The increment is a fraction: 0.5 turns a chance of 0.2 into 0.3. Only the first line's item
  // selects it.
  return probability * (1 + store->GetModifierIncrement(ModifierType::CustomerDrop,
                                                        first.reaward->itemType, first.quantity));
}

std::vector<RewardItemData>& ProbabilityReward::GetAwardItems() {
  for (auto& line : reawardItemDatas) line.SetNum();
  return reawardItemDatas;
}

RewardItemData CustomerDropData::GetBaseReward(int level) {
  // A level outside the table yields a default reward.
  if (level < 0 || static_cast<size_t>(level) >= baseReward.size()) return {};
  RewardItemData& line = baseReward[static_cast<size_t>(level)];
  line.SetNum();
  return line;
}
