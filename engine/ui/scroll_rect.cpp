/*
 * Moves a content rectangle behind a viewport in response to dragging, the wheel, leftover
 * velocity, an elastic spring or a tween. Positions are judged in the viewport's local space:
 * ContentBounds maps the content there, and CalculateOffset gives the correction that brings it
 * back to the edges. Drag and wheel handlers write the anchored position directly, while
 * LateUpdate applies inertia and spring when neither a drag nor a glide is active. It also samples
 * drag velocity for the later fling and reports changes of the normalized position.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Turns the raw distance past an edge into the smaller distance shown, keeping its sign. With a
// view of 300, a pull of 100 shows about 46; the result approaches the view size but doesn't reach
// it.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize *
         (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContent(RectTransform* rt) {
  content_ = Ref<RectTransform>(rt);
}
void ScrollRect::SetViewport(RectTransform* rt) {
  viewport_ = Ref<RectTransform>(rt);
}
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return RectOf(this);
}

void ScrollRect::StopMovement() {
  velocity_ = {};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  Rect r = v ? v->rect() : Rect{};
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Goes through world space, so scale or nesting between content and viewport is accounted for.
// Gives empty bounds if either is absent.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Matrix2D toView = v->worldToLocal();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& w : corners) {
    Vec2 p = toView.MultiplyPoint(w.xy());
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled the view, anchored at its pivot side.
  Bounds view = ViewBounds();
  Vec2 size = b.size(), centre = (b.min + b.max) / 2, excess = view.size() - size;
  Vec2 pivot = c->pivot();
  // With a view 300 high, content 100 high and pivot y 1, the centre drops by 100 and the height
  // becomes 300, so the top edge stays where it was.
  if (excess.x > 0) {
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
  return {centre - size / 2, centre + size / 2};
}

// Returns what must be added, after a proposed move by `delta`, to close a gap at an edge. If the
// content's top would sit 40 below the view's top, offset.y is 40. ContentBounds is at least as
// large as the view, so two opposite edges don't both need correcting. The 0.001 tolerance ignores
// rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), c = ContentBounds();
  Vec2 mn = c.min + delta, mx = c.max + delta;
  if (horizontal) {
    float maxOffset = view.max.x - mx.x, minOffset = view.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = view.max.y - mx.y, minOffset = view.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Holds the axes that are switched off at their current value, so callers can pass a full
// position. SetNormalizedAxis relies on this.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2* out) const {
  return RectTransform::ScreenPointToLocalPointInRectangle(viewport(), e.position,
                                                           e.pressEventCamera(), out);
}

// A press halts a fling even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!scrollEnabled || !content_ || e.button != PointerButton::Left) return;
  glide_.Kill();
  // Without a mapped start point the drag doesn't begin, because OnDrag measures from it.
  if (!LocalCursor(e, &pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content_) return;
  Vec2 local;
  if (!LocalCursor(e, &local)) return;
  // Viewport units to content-parent units (the content usually sits in the viewport at scale 1).
  Vec2 delta = local - pointerStart_;
  // Measured from the drag's start, not added up per event, so rubber resistance isn't compounded.
  Vec2 position = contentStart_ + delta;
  // CalculateOffset starts from where the content is now, so it needs the move relative to the
  // current position.
  Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The offset has already put the content back on the edge; subtracting the damped value lets
    // it overshoot by that much.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

// Velocity is kept here, and LateUpdate spends it as the fling.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!scrollEnabled || !content_) return;
  glide_.Kill();
  Vec2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel up reveals what is above
  if (vertical && !horizontal) {
    // On a one-axis view the stronger wheel direction drives that axis, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  bool gliding = glide_.IsActive();
  if (!dragging_ && !gliding && dt > 0 && (offset.SqrLength() > 0 || velocity_.SqrLength() > 0)) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& pos = axis == 0 ? position.x : position.y;
      float& vel = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        float speed = vel;
        float smooth = elasticity;
        // The fling's velocity is handed to the spring, so content crossing an edge slows and
        // returns without a jump.
        pos = SmoothDamp(pos, pos + off, speed, smooth, 1e30f, dt);
        if (std::fabs(speed) < 1) speed = 0;
        vel = speed;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 falls to
        // about 367 after half a second. Speeds below 1 are cut to zero so the motion ends.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        pos += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends in the newest speed by ten times dt, about 17% at 60 frames per second, so one uneven
    // frame doesn't set the whole fling.
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  prevPosition_ = c->anchoredPosition();
  hasPrev_ = true;
  Vec2 n = normalizedPosition();
  if (!(n == lastNormalized_)) {
    // Stored before the callbacks run, so a position they change is compared afresh on the next
    // update.
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds view = ViewBounds(), c = ContentBounds();
  if (c.size().x <= view.size().x + 0.001f) return view.min.x > c.min.x ? 1.0f : 0.0f;
  return (view.min.x - c.min.x) / (c.size().x - view.size().x);
}

// The distance from content bottom to view bottom, over the hidden height. Content 1000 in a view
// of 300, reaching 350 below it, gives 0.5. Content that fits has nothing hidden, so the early
// return avoids dividing by about zero.
float ScrollRect::verticalNormalizedPosition() const {
  Bounds view = ViewBounds(), c = ContentBounds();
  if (c.size().y <= view.size().y + 0.001f) return view.min.y > c.min.y ? 1.0f : 0.0f;
  return (view.min.y - c.min.y) / (c.size().y - view.size().y);
}

// The inverse of the normalized getters: finds where the content's lower edge must lie and shifts
// by the difference. With 700 hidden and v 1, the bottom lies 700 below the view's bottom, so the
// tops meet.
Vec2 ScrollRect::ContentPositionFor(Vec2 n) const {
  RectTransform* c = content_.get();
  if (!c) return {};
  Vec2 pos = c->anchoredPosition();
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    bool on = axis == 0 ? horizontal : vertical;
    if (!on) continue;
    float v = axis == 0 ? n.x : n.y;
    float hidden = (axis == 0 ? b.size().x - view.size().x : b.size().y - view.size().y);
    float minPos = (axis == 0 ? view.min.x : view.min.y) - v * hidden;
    float shift = minPos - (axis == 0 ? b.min.x : b.min.y);
    (axis == 0 ? pos.x : pos.y) += shift;
  }
  return pos;
}

void ScrollRect::SetNormalizedAxis(float v, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 n = normalizedPosition();
  (axis == 0 ? n.x : n.y) = v;
  // The axis flags are swapped for the duration of the move, so this works on an axis the user
  // can't scroll and leaves the other untouched. They must be restored before returning.
  bool h = horizontal, ve = vertical;
  horizontal = axis == 0;
  vertical = axis == 1;
  Vec2 target = ContentPositionFor(n);
  SetContentAnchoredPosition(target);
  horizontal = h;
  vertical = ve;
  velocity_ = {};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

// Ends the previous glide and any fling first, so they don't compete over the position. Returns an
// empty handle when there is no content or the move is an immediate jump.
TweenHandle ScrollRect::SmoothScrollToContentPosition(Vec2 target, float seconds) {
  glide_.Kill();
  velocity_ = {};
  RectTransform* c = content_.get();
  if (!c) return {};
  // Never glide past the edges.
  target += CalculateOffset(target - c->anchoredPosition());
  if (seconds <= 0) {
    SetContentAnchoredPosition(target);
    return {};
  }
  Ref<RectTransform> ref(c);
  glide_ = App::Current()->tweens().To<Vec2>(
      c, Ref<Object>(this), [ref] { return ref ? ref->anchoredPosition() : Vec2{}; },
      [this, ref](const Vec2& v) {
        // The content may be gone before the glide ends, so the reference is tested on each step.
        if (ref) SetContentAnchoredPosition(v);
      },
      target, seconds);
  glide_.SetEase(Ease::OutQuad);
  return glide_;
}

TweenHandle ScrollRect::SmoothScrollTo(Vec2 normalized, float seconds) {
  return SmoothScrollToContentPosition(ContentPositionFor(normalized), seconds);
}

}  // namespace eng
