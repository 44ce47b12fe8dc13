/*
 * Records the request first, so refused ones are kept too, then checks that both managers exist
 * before handing the level to imagination_entry.
 */
#include "game/levels/special/special_links.h"

#include <string>

#include "game/levels/imagination/imagination_entry.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"

namespace special_links {

bool EnterImaginationLevel(int level) {
  calls.Record("EnterImaginationLevel", std::to_string(level));
  if (!GameDataManager::Instance || !PanelManager::Instance) return false;
  imagination_entry::EnterImaginationLevel(level);
  return true;
}

}  // namespace special_links
