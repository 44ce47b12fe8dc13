#include "game/levels/special/special_links.h"

#include <string>

#include "engine/core/log.h"

namespace special_links {

bool EnterImaginationLevel(int level) {
  calls.Record("EnterImaginationLevel", std::to_string(level));
  eng::LogInfo("imagination level " + std::to_string(level) + " is not in the game yet");
  return false;
}

}  // namespace special_links
