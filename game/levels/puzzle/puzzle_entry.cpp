/*
 * Opens a puzzle level over the home: the level number goes into the store, the main view is
 * closed if there is one, and the puzzle scene is loaded additively.
 */
#include "game/levels/puzzle/puzzle_entry.h"

#include "game/levels/find/load_level_data.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/puzzle_scene.h"
#include "game/player/game_data_manager.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/util/dev_keys.h"

namespace puzzle_entry {

void EnterPuzzleLevel(int level) {
  GameDataManager* store = GameDataManager::Instance.get();
  PanelManager* panels = PanelManager::Instance.get();
  // Both are needed before anything changes, so a return here leaves the stored level and the main
  // view as they were.
  if (!store || !panels) return;
  // Set before the load is requested, so code in the new scene can already read it.
  store->currentStorageLevel = level;
  if (MainManager* main = MainManager::Instance.get()) main->CloseMain();
  panels->LoadSceneAdditive(puzzle_scene::kName);
}

}  // namespace puzzle_entry

void PuzzleDevKeys::Update() {
  // Only from the home: a level already open keeps its scene.
  if (LoadPuzzleLevelData::instance || LoadLevelData::instance) return;
  const eng::Key keys[] = {eng::Key::Num0, eng::Key::Num1, eng::Key::Num2, eng::Key::Num3};
  for (int n = 0; n < 4; ++n)
    if (DevKeyDown(keys[n])) puzzle_entry::EnterPuzzleLevel(n);
}
