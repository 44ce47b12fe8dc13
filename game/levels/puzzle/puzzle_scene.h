#pragma once
// The puzzle scene "puzzlescene": the camera, the loader, and from the prefab
// Prefabs/Puzzle/PuzzleUI the picture frame with the piece container, the top bar (exit, countdown,
// hint with its advert marker and reminder), the supply button with the progress counter, the hint
// picture panel and the loading cover; the pieces and the finished picture's frame are prefabs of
// their own.
#include "engine/core/scene.h"
#include "game/base/scene_names.h"
#include "game/util/object_template.h"

namespace puzzle_scene {

constexpr const char* kName = scene_names::kPuzzleScene;
inline constexpr const char* kCanvas = "Prefabs/Puzzle/PuzzleUI";
inline constexpr const char* kPiece = "Prefabs/Puzzle/Piece";
inline constexpr const char* kOverlay = "Prefabs/Puzzle/SpecialMask";
// Size of the picture every puzzle level is cut from, UI units (the prefab's PuzzleParent).
constexpr float kPictureWidth = 960;
constexpr float kPictureHeight = 1280;

void Register(eng::SceneManager& scenes);

ObjectTemplate PieceTemplate();
ObjectTemplate OverlayTemplate();

}  // namespace puzzle_scene
