/*
 * Turns each two-finger frame into a scale and a position for `_t`. Update first publishes the
 * zoom state to `fingerTouch`, even while `Isopen` blocks pinching, then hands the touches to
 * PinchFrame, which scales, re-centres and pans in that order.
 */
#include "game/levels/find/pinch_zoom.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/find/finger_touch.h"

void PinchZoom::Awake() {
  if (!_t) _t = eng::RectOf(this);
}

void PinchZoom::Update() {
  JudgeScale();
  if (Isopen) return;
  CheckMovingForMobile();
}

void PinchZoom::JudgeScale() {
  if (!_t || !fingerTouch) return;
  // True means not zoomed in: a scale of 1.05 gives true, 1.5 gives false.
  fingerTouch->isScale = _t->localScale().x <= kNormalScaleLimit;
}

eng::Vec2 PinchZoom::ScreenToAnchorPosition(eng::Vec2 pos, const eng::RectTransform* rT) {
  eng::Vec2 local{};
  if (!rT) return local;
  eng::Canvas* canvas = rT->gameObject()->GetComponentInParent<eng::Canvas>();
  const eng::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  eng::RectTransform::ScreenPointToLocalPointInRectangle(rT, pos, camera, &local);
  return local;
}

void PinchZoom::CheckMovingForMobile() {
  int count = eng::Input::touchCount();
  if (count == 2) {
    const auto& touches = eng::Input::touches();
    PinchFrame(touches[0].position, touches[1].position, _priorInputCount == 2);
  }
  _priorInputCount = count;
}

void PinchZoom::PinchFrame(eng::Vec2 p0, eng::Vec2 p1, bool continuing) {
  eng::RectTransform* t = _t.get();
  if (!t) return;
  auto* parent = dynamic_cast<const eng::RectTransform*>(t->parent());
  _start1 = ScreenToAnchorPosition(p0, t);
  _start2 = ScreenToAnchorPosition(p1, t);
  float length = eng::Vec2::Distance(p0, p1);
  // The first frame fixes the baseline and later frames are measured against it: fingers 200 apart
  // at scale 1.5, then 300 apart, give 300 * 1.5 / 200 = 2.25.
  if (!continuing) {
    eng::Vec3 s = t->localScale();
    _touchScale = {s.x, s.y};
    _touchPos = t->anchoredPosition();
    _touchLength = length;
  }
  if (_touchLength <= 0) return;  // two fingers on one spot give no measure to zoom by
  float scale = std::clamp(length * _touchScale.x / _touchLength, MinScale, MaxScale);
  t->SetLocalScale({scale, scale, 1});

  // The point between the fingers stays under them while the scale changes.
  eng::Vec2 q0 = ScreenToAnchorPosition(p0, t);
  eng::Vec2 q1 = ScreenToAnchorPosition(p1, t);
  // The new scale turns local units into parent units. A midpoint at local x 100 becomes 50 when
  // the scale goes from 1 to 2, so the shift is (50 - 100) * 2 = -100.
  eng::Vec2 shift = ((q0 + q1) / 2 - (_start1 + _start2) / 2) * scale;
  t->SetAnchoredPosition(t->anchoredPosition() + shift);

  eng::Vec2 m0 = ScreenToAnchorPosition(p0, parent);
  eng::Vec2 m1 = ScreenToAnchorPosition(p1, parent);
  // On a first frame pp3 and pp4 do not belong to this gesture yet, so panning starts with the
  // second.
  if (continuing) t->SetAnchoredPosition(t->anchoredPosition() + (m0 + m1) / 2 - (pp3 + pp4) / 2);
  pp3 = m0;
  pp4 = m1;
  if (auto* drag = fingerTouch.get()) drag->SetDragRange();
}
