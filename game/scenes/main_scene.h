#pragma once
// The main scene ("mainscene"): the home, the UI shell and the long-lived managers.
#include "engine/core/scene.h"
#include "game/base/scene_names.h"

namespace main_scene {
constexpr const char* kName = scene_names::kMainScene;
void Register(eng::SceneManager& scenes);
}  // namespace main_scene
