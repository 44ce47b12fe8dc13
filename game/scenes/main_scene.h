#pragma once
// The main scene ("mainscene"): the home, the UI shell and the long-lived managers.
#include "engine/core/scene.h"

namespace main_scene {
constexpr const char* kName = "mainscene";
void Register(eng::SceneManager& scenes);
}  // namespace main_scene
