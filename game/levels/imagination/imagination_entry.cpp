/*
 * Opens one imagination level over the loaded home: the chosen number goes into the player store,
 * the main scene is closed and the level scene is added on top. Function keys reach the same path
 * while no level is open.
 */
#include "game/levels/imagination/imagination_entry.h"

#include "game/base/scene_names.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/imagination/base_game.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/player/game_data_manager.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/util/dev_keys.h"

namespace imagination_entry {

void EnterImaginationLevel(int level) {
  GameDataManager* store = GameDataManager::Instance.get();
  PanelManager* panels = PanelManager::Instance.get();
  if (!store || !panels) return;
  // Stored before the load is asked for, so the number is in place when the scene comes up.
  store->currentImaginationLevel = level;
  if (MainManager* main = MainManager::Instance.get()) main->CloseMain();
  panels->LoadSceneAdditive(scene_names::kImaginationScene);
}

}  // namespace imagination_entry

void ImaginationDevKeys::Update() {
  // Only from the home: a level already open keeps its scene.
  if (BaseGame::Instance || LoadPuzzleLevelData::instance || LoadLevelData::instance) return;
  // The loop counter is both the offset from F1 and the level: F3 gives n = 2 and opens level 2.
  for (int n = 0; n < 6; ++n)
    if (DevKeyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::F1) + n)))
      imagination_entry::EnterImaginationLevel(n);
}
