#pragma once
// The find-level scene "findscene": the camera, the loader, and the level view with its picture
// frame, target strip, timer, magnifier and tips line from the prefab Prefabs/Find/FindCanvas
// (the pieces, cells and tap marks are prefabs of their own, built as the level needs them).
#include "engine/core/scene.h"
#include "game/base/scene_names.h"

namespace find_scene {

constexpr const char* kName = scene_names::kFindScene;
inline constexpr const char* kCanvas = "Prefabs/Find/FindCanvas";

void Register(eng::SceneManager& scenes);

}  // namespace find_scene
