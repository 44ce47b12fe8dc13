#pragma once
// The start scene ("startscene"): the progress bar that leads into the main scene, and the age
// notice.
#include "engine/core/scene.h"
#include "game/base/scene_names.h"

namespace start_scene {
constexpr const char* kName = scene_names::kStartScene;
void Register(eng::SceneManager& scenes);
}  // namespace start_scene
