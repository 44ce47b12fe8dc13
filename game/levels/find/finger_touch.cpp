#include "game/levels/find/finger_touch.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/sa_util.h"

namespace {

std::string Number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A second finger turns the gesture into a pinch, which owns the picture while it lasts.
bool Pinching() {
  return eng::Input::touchCount() >= 2;
}

}  // namespace

DragRange FingerTouch::ComputeDragRange(eng::Vec2 a, eng::Vec2 cp, eng::Vec2 cs, eng::Vec2 ps,
                                        eng::Vec2 scale, eng::Vec2 pp, float f) {
  DragRange r;
  r.minX = a.x + cp.x * cs.x * f - ps.x * scale.x * f * pp.x;
  r.maxX = a.x - cp.x * cs.x * f + ps.x * scale.x * f * pp.x;
  r.minY = a.y + cp.y * cs.y * f - ps.y * scale.y * f * pp.y;
  r.maxY = a.y - cp.y * cs.y * f + ps.y * scale.y * f * pp.y;
  return r;
}

eng::Vec2 FingerTouch::Clamp(eng::Vec2 p) const {
  auto axis = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  return {axis(p.x, minX, maxX), axis(p.y, minY, maxY)};
}

void FingerTouch::Start() {
  if (!rt) rt = eng::RectOf(this);
  if (!rt) return;
  defaultPos = rt->anchoredPosition();
  eng::LogInfo("defaultPos: " + Number(defaultPos.x) + " ; " + Number(defaultPos.y));
}

bool FingerTouch::LocalPointer(const eng::PointerEventData& e, eng::Vec2* out) const {
  const eng::RectTransform* space = canvasRec ? canvasRec.get() : nullptr;
  if (!space && rt) space = dynamic_cast<const eng::RectTransform*>(rt->parent());
  if (!space) return false;
  return eng::RectTransform::ScreenPointToLocalPointInRectangle(space, e.position,
                                                                e.pressEventCamera(), out);
}

void FingerTouch::Rebase(const eng::PointerEventData& e) {
  if (!rt) return;
  eng::Vec2 p = rt->anchoredPosition();
  pos = {p.x, p.y, 0};
  LocalPointer(e, &mousePos);
  dragPointer_ = e.pointerId;
  rebase_ = false;
}

void FingerTouch::OnBeginDrag(eng::PointerEventData& e) {
  if (Isopen || !rt) return;
  if (Pinching()) {
    rebase_ = true;
    return;
  }
  eng::LogInfo("开始拖拽");
  dragging_ = true;
  Rebase(e);
}

void FingerTouch::OnDrag(eng::PointerEventData& e) {
  if (Isopen || !rt) return;
  if (Pinching()) {
    rebase_ = true;
    return;
  }
  // After a pinch, or when another finger carries on, the drag restarts from where things are.
  if (rebase_ || !dragging_ || e.pointerId != dragPointer_) {
    dragging_ = true;
    Rebase(e);
    return;
  }
  eng::Vec2 now;
  if (!LocalPointer(e, &now)) return;
  rt->SetAnchoredPosition(Clamp(eng::Vec2{pos.x, pos.y} + (now - mousePos)));
}

void FingerTouch::OnEndDrag(eng::PointerEventData&) {
  if (Isopen || !rt) return;
  // A finger lifted from a pinch: the other one still holds the picture.
  if (eng::Input::touchCount() >= 2) {
    rebase_ = true;
    return;
  }
  eng::LogInfo("拖拽结束");
  dragging_ = false;
  if (!isScale) return;
  rt->SetLocalScale({1, 1, 1});
  eng::RectTransform* target = rt.get();
  eng::Tweens::Kill(target);
  eng::Tweens::Manager().To<eng::Vec2>(
      target, eng::Ref<eng::Object>(target), [target] { return target->anchoredPosition(); },
      [target](const eng::Vec2& v) { target->SetAnchoredPosition(v); }, defaultPos,
      kSpringBackSeconds);
}

void FingerTouch::OriginalSize(std::function<void()> Complete) {
  if (!rt) {
    if (Complete) Complete();
    return;
  }
  rt->SetLocalScale({1, 1, 1});
  if (!isScale) {
    SAUtil::MovePos(rt.get(), rt->anchoredPosition(), defaultPos, kGlideBackSeconds,
                    std::move(Complete));
  } else if (Complete) {
    Complete();
  }
  isScale = true;
}

void FingerTouch::SetDragRange() {
  if (!rt || !LimitContainer) return;
  const eng::RectTransform* c = LimitContainer.get();
  eng::Vec3 s = rt->localScale();
  // Sizes and anchored positions here are both canvas units, so the canvas scale factor (screen
  // pixels per canvas unit) must not enter: with it the reachable range would shrink on every
  // screen that is not exactly the reference size.
  DragRange r = ComputeDragRange(c->anchoredPosition(), c->pivot(), c->size(), rt->size(),
                                 {s.x, s.y}, rt->pivot(), 1.0f);
  minX = r.minX;
  maxX = r.maxX;
  minY = r.minY;
  maxY = r.maxY;
  rt->SetAnchoredPosition(Clamp(rt->anchoredPosition()));
}
