/*
 * Converts between world, screen and viewport positions for an orthographic camera and keeps the
 * list of enabled cameras. The conversions rest on the pixel rectangle, which is the camera's
 * share of the screen, and on a single scale of pixels per world unit. Enabling and disabling add
 * the camera to and remove it from the world system's list, which allCameras copies and sorts by
 * depth.
 */
#include "engine/world/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {
Vec2 ScreenSize() {
  return Screen::size();
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  WorldSystem* w = WorldSystem::Find();
  if (!w) return {};
  std::vector<Camera*> out = w->cameras;
  // Sorts a copy, leaving the shared list in enabling order; cameras of equal depth keep that
  // order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

Camera* Camera::main() {
  // If several cameras carry the tag, the one with the lowest depth wins.
  for (Camera* c : allCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() {
  if (WorldSystem* w = WorldSystem::Get()) w->cameras.push_back(this);
}

void Camera::OnDisable() {
  if (WorldSystem* w = WorldSystem::Find()) EraseOne(w->cameras, this);
}

Rect Camera::PixelRectFor(Vec2 screen) const {
  // The camera's rect is in fractions of the screen: {0.5, 0, 0.5, 1} on 1920 x 1080 gives {960,
  // 0, 960, 1080}.
  return {rect_.x * screen.x, rect_.y * screen.y, rect_.width * screen.x, rect_.height * screen.y};
}
Rect Camera::pixelRect() const {
  return PixelRectFor(ScreenSize());
}
int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::WorldUnitsPerPixel() const {
  Rect r = pixelRect();
  return r.height > 0 ? 2 * orthographicSize_ / r.height : 0;
}

Rect Camera::WorldViewRect() const {
  Vec3 p = transform()->position();
  // orthographicSize_ is half the visible height. Size 5 with aspect 2 shows 20 by 10 units
  // centred on the camera.
  float h = 2 * orthographicSize_, w = h * aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Matrix2D Camera::WorldToScreenMatrix(Vec2 screen) const {
  Rect px = PixelRectFor(screen);
  Vec3 p = transform()->position();
  float k = orthographicSize_ > 0 ? px.height / (2 * orthographicSize_) : 0;  // pixels per unit
  // screen = (world - camera) * k + viewport centre
  Vec2 c = px.center();
  // With k = 108, the camera at x = 2 and the viewport centre at 960, the offset is 960 - 216 =
  // 744, so world x 2 lands on 960.
  return {k, 0, 0, k, c.x - p.x * k, c.y - p.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = WorldToScreenMatrix(ScreenSize()).MultiplyPoint(world.xy());
  // The z returned is the distance from the camera along z, which ScreenToWorldPoint adds back.
  return {s.x, s.y, world.z - transform()->position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 w = ScreenToWorldMatrix(ScreenSize()).MultiplyPoint(screen.xy());
  return {w.x, w.y, transform()->position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  Rect px = pixelRect();
  float vx = px.width > 0 ? (s.x - px.x) / px.width : 0;
  float vy = px.height > 0 ? (s.y - px.y) / px.height : 0;
  return {vx, vy, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Rect px = pixelRect();
  return ScreenToWorldPoint({px.x + v.x * px.width, px.y + v.y * px.height, v.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // Starts at the camera's own z and points along positive z, parallel for every screen point.
  return Ray{ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

}  // namespace eng
