/*
 * Derives a rectangle from anchors, pivot, anchored position and size delta relative to the
 * parent's rect, and converts between local, world and screen space. rect() computes lazily and
 * caches; setters that affect size or anchoring go through Changed, which invalidates the rects
 * below and marks matrices dirty. Local position and matrix are computed from the anchored values,
 * not from a stored position.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera_view.h"
#include "engine/render/screen.h"

namespace eng {

RectTransform* RectOf(const Component* c) {
  return c ? AsRect(c->transform()) : nullptr;
}
RectTransform* RectOf(const GameObject* go) {
  return go ? AsRect(go->transform()) : nullptr;
}

// Without a RectTransform parent the area is empty, so anchors add nothing and sizeDelta_ is the
// whole size.
Rect RectTransform::ParentRect() const {
  if (auto* p = AsRect(parent())) return p->rect();
  return {};
}

// Finds the point that anchoredPosition_ is measured from, by blending the anchors with the pivot.
// With anchors 0 and 1, pivot 0.5 and a parent spanning -100 to 100, that is x = 0.
Vec2 RectTransform::AnchorReference(const Rect& pr) const {
  Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

// The result has its origin at the pivot. For anchors 0 to 1, parent width 200, size delta -20 and
// pivot 0.5, the width is 180 and x is -90. The parent comparison catches a move to a new parent
// even if the dirty flag is not set.
Rect RectTransform::rect() const {
  if (rectDirty_ || knownParent_ != parent()) {
    knownParent_ = parent();
    Rect pr = ParentRect();
    float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    rectDirty_ = false;
  }
  return rect_;
}

Vec3 RectTransform::localPosition() const {
  Vec2 p = AnchorReference(ParentRect()) + anchoredPosition_;
  return {p.x, p.y, Transform::localPosition().z};
}

// Inverts localPosition() by solving for the anchored position, so the two agree as long as the
// parent rect stays the same.
void RectTransform::SetLocalPosition(Vec3 p) {
  anchoredPosition_ = p.xy() - AnchorReference(ParentRect());
  Transform::SetLocalPosition(p);  // keeps depth and marks the world matrix dirty
}

Matrix2D RectTransform::LocalMatrix() const {
  Vec2 p = AnchorReference(ParentRect()) + anchoredPosition_;
  return Matrix2D::TRS(p, localRotation(), localScale().xy());
}

// Stops at a plain Transform child: rects below it see an empty parent area and do not depend on
// this one.
void RectTransform::InvalidateRect() {
  rectDirty_ = true;
  for (Transform* c : children())
    if (auto* rc = AsRect(c)) rc->InvalidateRect();
}

void RectTransform::OnTransformChanged() {
  if (knownParent_ != parent()) {
    // A new parent has a new rectangle: our size and every descendant's follow from it.
    knownParent_ = parent();
    InvalidateRect();
  }
}

void RectTransform::Changed() {
  InvalidateRect();
  // Children's world matrices depend on our rect through their anchors.
  MarkDirty();
  for (Transform* c : children())
    if (auto* rc = AsRect(c)) rc->MarkDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  // Moving leaves the size alone, so cached rects stay valid and only the matrix is marked.
  MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed();
}

// Distance of the lower-left corner from the lower-left anchor; offsetMax is the same for the
// upper right. With position 20, size delta 100 and pivot 0.5 they are -30 and 70.
Vec2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}
// Moves one corner and holds the other. Raising -30 to -10 in that example cuts the size to 80 and
// moves the position to 30, so offsetMax is still 70.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 off = v - offsetMin();
  sizeDelta_ -= off;
  anchoredPosition_ += Vec2::Scale(off, Vec2{1, 1} - pivot_);
  Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 off = v - offsetMax();
  sizeDelta_ += off;
  anchoredPosition_ += Vec2::Scale(off, pivot_);
  Changed();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  Changed();
}

// The anchor doubles as the pivot: anchor (1, 1) and position (-10, -10) put the top-right corner
// 10 units inside the parent's.
void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  sizeDelta_ = size;
  anchoredPosition_ = position;
  Changed();
}

// Solves the size formula in rect() for the delta: a parent of 400 with anchors 0 to 0.5 supplies
// 200, so a size of 250 needs a delta of 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

// Corners run lower-left, upper-left, upper-right, lower-right in local space. The 2D matrix
// carries no depth, so z comes from the position.
void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Matrix2D& m = localToWorld();
  float z = position().z;
  Vec2 pts[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) {
    Vec2 w = m.MultiplyPoint(pts[i]);
    corners[i] = {w.x, w.y, z};
  }
}

// Takes the bounds of all four corners, since a rotated rect can have any of them outermost.
Rect RectTransform::ScreenRect(const Camera* camera) const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : c) {
    Vec2 s = WorldToScreenPoint(camera, w);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint,
                                                       const Camera* camera, Vec2* localPoint) {
  if (!rt) return false;
  const Matrix2D& m = rt->localToWorld();
  // A rect scaled to zero has no inverse; localPoint is then left unwritten, so callers must check
  // the result.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  Vec2 world = ScreenToWorldPoint(camera, screenPoint);
  *localPoint = m.Inverse().MultiplyPoint(world);
  return true;
}

// Tests in local space, so a rotated rect is matched by its real shape and not its bounding box.
bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint,
                                                 const Camera* camera) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, &local)) return false;
  return rt->rect().Contains(local);
}

}  // namespace eng

namespace eng {

// A null camera means world coordinates already are screen coordinates, here and in the reverse
// conversion.
Vec2 RectTransform::WorldToScreenPoint(const Camera* camera, Vec3 world) {
  if (!camera) return world.xy();
  return ViewOf(camera, Screen::size()).worldToScreen.MultiplyPoint(world.xy());
}

Vec2 RectTransform::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
  if (!camera) return screen;
  return ViewOf(camera, Screen::size()).screenToWorld.MultiplyPoint(screen);
}

}  // namespace eng
