/*
 * Takes a snapshot of a camera's matrices, clear settings and pixel viewport for one screen size,
 * so later camera changes don't reach it.
 */
#include "engine/render/camera_view.h"

#include <cmath>

#include "engine/world/camera.h"

namespace eng {

CameraView ViewOf(const Camera* camera, Vec2 screen) {
  CameraView v;
  if (!camera) return v;
  v.worldToScreen = camera->WorldToScreenMatrix(screen);
  v.screenToWorld = v.worldToScreen.Inverse();
  v.depth = camera->depth();
  v.clears = camera->clearFlags() == CameraClearFlags::SolidColor;
  v.clearColor = camera->backgroundColor();
  Rect px = camera->PixelRectFor(screen);
  // Rounds rather than truncates: a width of 1079.9999 must become 1080 for FrameRenderer::Render
  // to recognise a full-screen viewport.
  v.viewport = {static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
                static_cast<int>(std::lround(px.width)), static_cast<int>(std::lround(px.height))};
  return v;
}

float CameraDepth(const Camera* camera) {
  return camera ? camera->depth() : 0;
}

std::vector<Camera*> CamerasInDepthOrder() {
  return Camera::allCameras();
}

}  // namespace eng
