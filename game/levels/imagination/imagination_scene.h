#pragma once
// The imagination scene "imagination" as an editor would have saved it: the level camera (the
// follower that keeps the view on the background, the one-finger pan, world input), the level
// engine with its item container and item template, the lens, and the head-up display
// (caption, target strip, countdown, hint with its advert badge, exit, hint panel).
#include "engine/core/scene.h"
#include "game/base/scene_names.h"
#include "game/levels/level_camera.h"
#include "game/util/object_template.h"

namespace imagination_scene {

constexpr const char* kName = scene_names::kImaginationScene;
// The head-up display: caption, target strip, countdown, hint with its advert badge, exit, hint
// panel.
inline constexpr const char* kCanvas = "Prefabs/Imagination/ImaginationUI";
// The lens's window, world units, and its place when the level opens.
constexpr float kLensRadius = 1.1f;
// The object layer of the level's world: its camera draws, and its taps and drags reach, only
// that, not the home that stays loaded under the level.
constexpr int kLevelLayer = level_camera::kLevelLayer;

void Register(eng::SceneManager& scenes);

ObjectTemplate ItemTemplate();

}  // namespace imagination_scene
