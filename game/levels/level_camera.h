#pragma once
// The camera a level scene opens with. The main scene and its café stay loaded under every level,
// so a level's camera draws only the level's own world layer and the canvases that render through
// it; seeing every layer it would draw the whole café again beneath the level's screen.
#include "engine/core/math.h"
#include "engine/world/camera.h"

namespace level_camera {

// The object layer of a level's world: what its camera draws and its world taps reach.
constexpr int kLevelLayer = 12;
constexpr const char* kLevelLayerName = "LevelWorld";

// A "Main Camera" root at (0, 0, -10) clearing to `background`, seeing only the level layer.
eng::Camera* Create(eng::Color background);

}  // namespace level_camera
