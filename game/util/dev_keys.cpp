#include "game/util/dev_keys.h"

#include "game/base/game_platform.h"
#include "game/base/game_settings.h"

bool DevKeyDown(eng::Key key) {
  // The key first: most frames press nothing, and the settings need not be reached then.
  return eng::Input::GetKeyDown(key) && GameSettings().Flag(game_settings::kDevKeys);
}
