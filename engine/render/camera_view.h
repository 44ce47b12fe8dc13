#pragma once
// How the renderer and the UI see a world camera: affine maps between world space and screen
// pixels (origin bottom-left, y up), its depth and clear settings. A null camera is the identity
// (an overlay canvas's world space is the screen).
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Camera;

struct CameraView {
  Matrix2D worldToScreen{};
  Matrix2D screenToWorld{};
  float depth = 0;
  bool clears = false;
  Color clearColor{};
  RectInt viewport{};  // screen pixels, y up
};

CameraView ViewOf(const Camera* camera, Vec2 screenSize);
float CameraDepth(const Camera* camera);
// Every enabled camera of the App, lowest depth first.
std::vector<Camera*> CamerasInDepthOrder();

}  // namespace eng
