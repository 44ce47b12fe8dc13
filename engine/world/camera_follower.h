#pragma once
// Keeps a camera on a target object: every frame, late, it moves the camera smoothly toward the
// target's position plus `CameraOffset` (plus a look-ahead in the direction the target runs),
// keeps the view inside the scene bounds, and eases the orthographic size toward `MinimumZoom`.
// Panning code shifts the offset with CameraMove. Without a target the follower holds the
// place the camera had when it started, so a level camera can pan over a still picture.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Camera;
class GameObject;

class CameraFollower : public Component {
 public:
  Ref<GameObject> Target;
  Vec3 CameraOffset{};
  // The wanted orthographic size (half the visible height), held in [5, MaximumZoom].
  float MinimumZoom = 5;
  float MaximumZoom = 10;
  float ZoomSpeed = 0.4f;    // smoothing time of the zoom, seconds
  float CameraSpeed = 0.3f;  // smoothing time of the position, seconds
  float HorizontalLookDistance = 3;
  float LookAheadTrigger = 0.1f;
  float ResetSpeed = 0.5f;

  // The box the view must stay inside (world units). A zero-size box (the default) clamps
  // nothing. A view wider or taller than the box is held on its centre along that side.
  void SetSceneBounds(Rect bounds) { bounds_ = bounds; }
  const Rect& sceneBounds() const { return bounds_; }
  bool HasBounds() const {
    return bounds_.width * bounds_.width + bounds_.height * bounds_.height > 1e-10f;
  }

  // Pans: shifts the offset by minus `v`, its x and y held within the camera-centre limits.
  void CameraMove(Vec3 v);
  // Puts the camera where it is heading at once, without smoothing (a level just built).
  void Snap();

  // The camera-centre limits for the current view size: x in [min.x, max.x], y in [min.y, max.y].
  Vec2 CentreMin() const { return {xMin_, yMin_}; }
  Vec2 CentreMax() const { return {xMax_, yMax_}; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Camera* camera() const;
  Vec3 TargetPosition() const;
  void UpdateLimits();
  Vec3 Wanted() const;

  Rect bounds_{};
  float xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
  float offsetZ_ = 0;
  float currentZoom_ = 5;
  Vec3 anchor_{};  // the camera's place at start, standing in for a missing target
  Vec3 lastTargetPosition_{};
  Vec3 velocity_{};
  Vec3 lookAheadPos_{};
  bool started_ = false;
};

}  // namespace eng
