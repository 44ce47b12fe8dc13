#pragma once
// The start scene ("startscene"): the progress bar that leads into the main scene, and the age
// notice.
#include "engine/core/scene.h"

namespace start_scene {
constexpr const char* kName = "startscene";
void Register(eng::SceneManager& scenes);
}  // namespace start_scene
