/*
 * Supplies SpecialBaseItem's hooks for puzzle levels: unlocks live in GameDataManager's tidy-up
 * records, a missing store reads as locked and also refuses entry, and puzzle_entry opens the
 * level.
 */
#include "game/levels/special/storage_cell_item.h"

#include "game/levels/puzzle/puzzle_entry.h"
#include "game/player/game_data_manager.h"

bool StorageCellItem::RecordedOpen(int level) const {
  GameDataManager* store = GameDataManager::Instance.get();
  return store && store->HasTidyUpLevel(level);
}

void StorageCellItem::RecordOpen(int level) {
  if (GameDataManager* store = GameDataManager::Instance.get()) store->SetTidyUpLevel(level);
}

bool StorageCellItem::EnterLevel() {
  if (!GameDataManager::Instance) return false;
  puzzle_entry::EnterPuzzleLevel(level_id);
  return true;
}
