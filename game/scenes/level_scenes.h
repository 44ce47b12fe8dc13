#pragma once
// Level scenes that have no content of their own yet: a camera and a way back to the home. Each
// is registered only when no real builder for it is.
#include "engine/core/scene.h"

namespace level_scenes {
void RegisterPlaceholders(eng::SceneManager& scenes);
}  // namespace level_scenes
