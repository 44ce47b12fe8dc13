/*
 * Each late frame the follower recomputes the limits for the camera centre, eases the zoom,
 * updates the look-ahead from the target's x movement and damps the camera toward Wanted(). Start
 * records the anchor and the z gap that Wanted() builds on, so Snap runs it first when it has not
 * happened yet. CameraMove changes only the offset, so a pan reaches the screen through the same
 * damping.
 */
#include "engine/world/camera_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"

namespace eng {

namespace {
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
}  // namespace

Camera* CameraFollower::camera() const {
  return GetComponent<Camera>();
}

Vec3 CameraFollower::TargetPosition() const {
  GameObject* target = Target.get();
  return target ? target->transform()->position() : anchor_;
}

void CameraFollower::Start() {
  currentZoom_ = MinimumZoom;
  anchor_ = transform()->position();
  // With z at 0, the gap below becomes the camera's own z when there is no target: a camera at z
  // -10 stores -10, and Wanted() keeps it there.
  anchor_.z = 0;
  lastTargetPosition_ = TargetPosition();
  offsetZ_ = transform()->position().z - lastTargetPosition_.z;
  // The camera moves on its own from now on, not with whatever it was placed under.
  if (transform()->parent()) transform()->SetParent(nullptr, /*worldPositionStays=*/true);
  started_ = true;
  if (Camera* cam = camera()) cam->SetOrthographicSize(currentZoom_);
  UpdateLimits();
}

void CameraFollower::UpdateLimits() {
  Camera* cam = camera();
  if (!cam || !HasBounds()) return;
  const float h = 2 * cam->orthographicSize(), w = h * cam->aspect();
  xMin_ = bounds_.xMin() + w / 2;
  xMax_ = bounds_.xMax() - w / 2;
  yMin_ = bounds_.yMin() + h / 2;
  yMax_ = bounds_.yMax() - h / 2;
  // A view wider than the box would cross its limits. For x from 0 to 20, a view 16 wide gives
  // 8..12, but one 24 wide would give 12..8, so both become 10.
  if (w >= bounds_.width) xMin_ = xMax_ = bounds_.center().x;
  if (h >= bounds_.height) yMin_ = yMax_ = bounds_.center().y;
}

void CameraFollower::CameraMove(Vec3 v) {
  CameraOffset = CameraOffset - v;
  if (!HasBounds()) return;
  UpdateLimits();
  // The offset is what the pan changes; it is held so that the camera centre stays in bounds.
  const Vec3 at = TargetPosition() + lookAheadPos_;
  // Without this hold, panning past an edge would pile up offset that has to be panned back before
  // the camera moves again.
  CameraOffset.x = std::clamp(CameraOffset.x, xMin_ - at.x, std::max(xMin_, xMax_) - at.x);
  CameraOffset.y = std::clamp(CameraOffset.y, yMin_ - at.y, std::max(yMin_, yMax_) - at.y);
}

Vec3 CameraFollower::Wanted() const {
  Vec3 wanted = TargetPosition() + lookAheadPos_ + Vec3{0, 0, offsetZ_} + CameraOffset;
  if (HasBounds()) {
    wanted.x = std::clamp(wanted.x, xMin_, std::max(xMin_, xMax_));
    wanted.y = std::clamp(wanted.y, yMin_, std::max(yMin_, yMax_));
  }
  return wanted;
}

void CameraFollower::Snap() {
  if (!started_) Start();
  UpdateLimits();
  transform()->SetPosition(Wanted());
  // Speed left from before the jump would otherwise carry the camera past its new place.
  velocity_ = {};
}

void CameraFollower::LateUpdate() {
  Camera* cam = camera();
  if (!cam) return;
  const float dt = Time::deltaTime();
  UpdateLimits();
  MinimumZoom = std::clamp(MinimumZoom, 5.f, std::max(5.f, MaximumZoom));
  float zoomVelocity = 0;
  currentZoom_ = SmoothDamp(currentZoom_, MinimumZoom, zoomVelocity, ZoomSpeed, kNoSpeedLimit, dt);
  cam->SetOrthographicSize(currentZoom_);

  const Vec3 target = TargetPosition();
  const float dx = target.x - lastTargetPosition_.x;
  if (std::fabs(dx) > LookAheadTrigger) {
    lookAheadPos_ = {dx > 0 ? HorizontalLookDistance : -HorizontalLookDistance, 0, 0};
  } else {
    const float step = ResetSpeed * dt;
    // The last step lands on exactly 0; subtracting a full step there would swing the value back
    // and forth around it.
    lookAheadPos_.x = std::fabs(lookAheadPos_.x) <= step
                          ? 0
                          : lookAheadPos_.x - std::copysign(step, lookAheadPos_.x);
  }
  transform()->SetPosition(
      SmoothDamp(transform()->position(), Wanted(), velocity_, CameraSpeed, kNoSpeedLimit, dt));
  lastTargetPosition_ = target;
}

}  // namespace eng
