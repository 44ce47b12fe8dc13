/*
 * Starts tweens that carry one value of a UI element from wherever it is to a given end over a
 * duration. Each shortcut supplies a getter and a setter for its value, and Make wraps them around
 * a Ref to the element before handing them to the App's tween manager. The element also goes along
 * as the tween's target and owner.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/app.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"

namespace eng {

namespace {
// T comes first so that callers name only the value type, as in Make<float>, while the element and
// lambda types are deduced.
template <class T, class Target, class Get, class Set>
TweenHandle Make(Target* t, Get get, Set set, T to, float duration) {
  // A null element starts no tween and gives back a default handle.
  if (!t) return {};
  Ref<Target> ref(t);
  return Tweens::Manager().To<T>(
      t, Ref<Object>(t), [ref, get]() -> T { return ref ? get(ref.get()) : T{}; },
      [ref, set](const T& v) {
        // The Ref is tested on every step, so a step that runs after the element is gone writes
        // nothing.
        if (ref) set(ref.get(), v);
      },
      to, duration);
}
}  // namespace

TweenHandle UiTweens::AnchorPos(RectTransform* rt, Vec2 to, float d) {
  return Make<Vec2>(
      rt, [](RectTransform* r) { return r->anchoredPosition(); },
      [](RectTransform* r, const Vec2& v) { r->SetAnchoredPosition(v); }, to, d);
}
TweenHandle UiTweens::AnchorPosX(RectTransform* rt, float to, float d) {
  return Make<float>(
      rt, [](RectTransform* r) { return r->anchoredPosition().x; },
      [](RectTransform* r, const float& v) {
        // The current y is read back at each step instead of being captured at the start, so an x
        // tween and a y tween can run on the same element together.
        r->SetAnchoredPosition({v, r->anchoredPosition().y});
      },
      to, d);
}
TweenHandle UiTweens::AnchorPosY(RectTransform* rt, float to, float d) {
  return Make<float>(
      rt, [](RectTransform* r) { return r->anchoredPosition().y; },
      [](RectTransform* r, const float& v) {
        r->SetAnchoredPosition({r->anchoredPosition().x, v});
      },
      to, d);
}
TweenHandle UiTweens::SizeDelta(RectTransform* rt, Vec2 to, float d) {
  return Make<Vec2>(
      rt, [](RectTransform* r) { return r->sizeDelta(); },
      [](RectTransform* r, const Vec2& v) { r->SetSizeDelta(v); }, to, d);
}
TweenHandle UiTweens::Fade(CanvasGroup* g, float to, float d) {
  return Make<float>(
      g, [](CanvasGroup* x) { return x->alpha(); },
      [](CanvasGroup* x, const float& v) { x->SetAlpha(v); }, to, d);
}
TweenHandle UiTweens::Fade(Graphic* g, float to, float d) {
  return Make<float>(
      g, [](Graphic* x) { return x->color().a; },
      [](Graphic* x, const float& v) { x->SetAlpha(v); }, to, d);
}
// Writes all four channels, so running it beside a Fade on the same graphic makes both drive the
// alpha.
TweenHandle UiTweens::ColorTo(Graphic* g, Color to, float d) {
  return Make<Color>(
      g, [](Graphic* x) { return x->color(); }, [](Graphic* x, const Color& v) { x->SetColor(v); },
      to, d);
}
TweenHandle UiTweens::FillAmount(UiImage* img, float to, float d) {
  return Make<float>(
      img, [](UiImage* x) { return x->fillAmount(); },
      [](UiImage* x, const float& v) { x->SetFillAmount(v); }, to, d);
}
TweenHandle UiTweens::NormalizedPos(ScrollRect* s, Vec2 to, float d) {
  return Make<Vec2>(
      s, [](ScrollRect* x) { return x->normalizedPosition(); },
      [](ScrollRect* x, const Vec2& v) { x->SetNormalizedPosition(v); }, to, d);
}

}  // namespace eng
