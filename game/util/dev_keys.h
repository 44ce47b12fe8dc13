#pragma once
// Developer keys: keyboard shortcuts for testing (drop a test box, replay the pickups' show...).
// They work only when the "dev_keys" setting is on, so a player's stray key press does nothing.
#include "engine/input/input.h"

// True on the frame `key` went down, when developer keys are on.
bool DevKeyDown(eng::Key key);
