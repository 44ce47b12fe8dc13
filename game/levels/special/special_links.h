#pragma once
// The special-levels panel's way into an imagination level.
//
// SHELL: imagination levels are not in the game yet. EnterImaginationLevel only records the call
// in `calls` ("EnterImaginationLevel <level>") and logs; it returns false, so the cell gives the
// home its input back. The imagination level's own code replaces the body: set the store's
// `currentImaginationLevel`, hide the home (`MainManager::CloseMain`) and load the "imagination"
// scene, then return true.
#include "game/util/shell_calls.h"

namespace special_links {

inline ShellCalls calls;

// Enters imagination level `level` (0-based). True when its scene was asked for.
bool EnterImaginationLevel(int level);

}  // namespace special_links
