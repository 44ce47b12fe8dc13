#pragma once
// Two-finger zoom of a find level's picture, around the fingers and within [MinScale, MaxScale];
// the fingers also pan it while they move together. The desktop's Ctrl+wheel or trackpad pinch
// arrives as the same two fingers. The magnifier locks it (Isopen) until the next found item
// lands.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
}
class FingerTouch;

class PinchZoom : public eng::Component {
 public:
  float MaxScale = 6;
  float MinScale = 1;
  eng::Vec2 _start1{}, _start2{};
  eng::Vec2 _touchScale{1, 1};
  eng::Vec2 _touchPos{};
  float _touchLength = 0;
  eng::Vec2 pp3{}, pp4{};
  int _priorInputCount = 0;
  eng::Ref<eng::RectTransform> _t;
  bool Isopen = false;
  eng::Ref<FingerTouch> fingerTouch;

  // Normal size or near it: the picture is not zoomed in beyond 1.1.
  static constexpr float kNormalScaleLimit = 1.1f;

  void JudgeScale();
  void CheckMovingForMobile();
  // A screen point as a local point of `rT` (through the camera its canvas is seen by).
  static eng::Vec2 ScreenToAnchorPosition(eng::Vec2 pos, const eng::RectTransform* rT);

  // One two-finger frame at the given finger positions (screen pixels); `continuing` when the
  // previous frame had two fingers as well.
  void PinchFrame(eng::Vec2 p0, eng::Vec2 p1, bool continuing);

 protected:
  void Awake() override;
  void Update() override;
};
