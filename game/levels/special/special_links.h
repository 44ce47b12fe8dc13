#pragma once
// The special-levels panel's way into an imagination level: imagination_entry's entry (the
// store's current imagination level set, the home hidden, "imagination" loaded). Every entry is
// also kept in `calls` ("EnterImaginationLevel <level>"), which the panel's tests read.
#include "game/util/shell_calls.h"

namespace special_links {

inline ShellCalls calls;

// Enters imagination level `level` (0-based). True when its scene was asked for.
bool EnterImaginationLevel(int level);

}  // namespace special_links
