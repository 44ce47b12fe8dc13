/*
 * Supplies the hooks SpecialBaseItem leaves open for imagination levels: unlocks are read from and
 * written to GameDataManager's drama-level records, and entry goes through special_links.
 */
#include "game/levels/special/imagination_cell_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/levels/special/special_links.h"
#include "game/player/game_data_manager.h"

void ImaginationCellItem::RewardVideoCompleted(RewardType rewardType) {
  eng::LogInfo("RewardVideoCompleted ---- " + RewardTypeName(rewardType));
  SpecialBaseItem::RewardVideoCompleted(rewardType);
}

void ImaginationCellItem::ShowNumber() {
  // Ids count from 0, labels from 1: level_id 4 shows "5".
  if (eng::Text* t = level_num.get()) t->SetText(std::to_string(level_id + 1));
}

bool ImaginationCellItem::RecordedOpen(int level) const {
  GameDataManager* store = GameDataManager::Instance.get();
  // Without a store the level reads as locked.
  return store && store->HasDramaLevelUnlock(level);
}

void ImaginationCellItem::RecordOpen(int level) {
  if (GameDataManager* store = GameDataManager::Instance.get()) store->SetDramaLevelUnlock(level);
}

bool ImaginationCellItem::EnterLevel() {
  return special_links::EnterImaginationLevel(level_id);
}
