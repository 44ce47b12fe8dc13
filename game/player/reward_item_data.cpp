/*
 * Turns a reward line's settings into amounts: SetNum fixes `quantity` and then `extra`, while
 * GetSaveData hands the item `quantity` alone, so the bonus is not part of the saved form.
 */
#include "game/player/reward_item_data.h"

#include "engine/core/random.h"
#include "game/data/item_data.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"

void RewardItemData::SetNum() {
  // Drawn first, because the bonus below is worked out from the final amount.
  if (random) quantity = eng::Random::RangeInclusive(min, max);
  if (modifierType != ModifierType::None && reaward) {
    if (auto* store = GameDataManager::Instance.get())
      extra =
          static_cast<int>(store->GetModifierIncrement(modifierType, reaward->itemType, quantity));
  }
}

std::shared_ptr<SaveItemData> RewardItemData::GetSaveData() const {
  if (!reaward) return nullptr;
  return reaward->GetSaveData(quantity);
}
