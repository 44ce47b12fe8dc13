#pragma once
// The puzzle scene "puzzlescene" as an editor would have saved it: the loader, the picture frame
// with the piece container, the top bar (exit, countdown, hint with its advert marker and
// reminder), the supply button with the progress counter, the hint picture panel, the loading
// cover and the templates of the pieces and the overlay.
#include "engine/core/scene.h"
#include "game/base/scene_names.h"
#include "game/util/object_template.h"

namespace puzzle_scene {

constexpr const char* kName = scene_names::kPuzzleScene;
// Size of the picture every puzzle level is cut from, UI units.
constexpr float kPictureWidth = 960;
constexpr float kPictureHeight = 1280;

void Register(eng::SceneManager& scenes);

ObjectTemplate PieceTemplate();
ObjectTemplate OverlayTemplate();

}  // namespace puzzle_scene
