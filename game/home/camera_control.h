#pragma once
// A self-contained touch controller for an orthographic camera: one finger drags the view (and
// short, short-distance touches are taps), two fingers pinch the zoom, the mouse drags and
// scrolls on desktop, and the view can be kept inside a box. The home does not place it; a
// scene that wants a free camera without the follower can.
#include <functional>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}

class CameraControl : public eng::Component {
 public:
  static inline eng::Ref<CameraControl> Instance;
  static constexpr float kMinSize = 3.5f;
  static constexpr float kMaxSize = 30;
  static constexpr float kMoveSeconds = 0.25f;

  eng::Ref<eng::Camera> cam;
  float maxDistanceForTap = 40;
  float maxDurationForTap = 0.4f;
  bool useMouse = true;
  float mouseScrollSpeed = 2;
  bool controlCamera = true;
  bool ignoreUI = false;
  bool useBounds = false;
  float boundMinX = -150, boundMaxX = 150, boundMinY = -150, boundMaxY = 150;
  float zoomModifierSpeed = 0.02f;

  eng::Callbacks<eng::Vec2> onStartTouch;
  eng::Callbacks<eng::Vec2> onEndTouch;
  eng::Callbacks<eng::Vec2> onTap;
  eng::Callbacks<eng::Vec2> onSwipe;     // the movement, screen pixels
  eng::Callbacks<float, float> onPinch;  // old and new finger distance

  // Size 5, a quarter-second glide to `t` (x and y), then `complete`.
  void VoluntarilyMove(eng::Vec3 t, std::function<void()> complete);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Press(eng::Vec2 at);
  void Drag(eng::Vec2 delta);
  void Release(eng::Vec2 at);
  void Pinch();
  bool OverUi(eng::Vec2 at) const;

  bool pressed_ = false;
  bool pressOverUi_ = false;
  eng::Vec2 startPos_{};
  double startTime_ = 0;
  eng::Vec2 lastMouse_{};
};
