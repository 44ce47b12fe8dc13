#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (fraction of its own size), an anchored position (the
// pivot's offset from the anchor reference point) and a size delta (size beyond what the anchors
// span). UI units are canvas units: the canvas scales them to screen pixels.
//
// The anchored position is the truth; localPosition() is derived from it and the parent's rect, so
// a parent that changes size moves its children the way their anchors say.
#include <typeinfo>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class Clipper;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Edges relative to the anchors (lower-left and upper-right corner offsets).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent: anchors (0,0)-(1,1), zero offsets.
  void Stretch();
  // Anchors and pivot at one point of the parent (e.g. {0.5f, 1} = top centre), given size.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {});

  // The rectangle in local space (relative to the pivot), UI units.
  Rect rect() const;
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  // The axis-aligned bounds of the world corners in screen pixels, through `camera` (nullptr for
  // an overlay canvas, whose world space is the screen).
  Rect ScreenRect(const Camera* camera) const;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;

  // Parts attached to this element, kept by the components themselves (one of each kind).
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return canvasGroup_; }
  Clipper* clipper() const { return clipper_; }
  Canvas* canvas() const { return canvas_; }

  // Screen point (pixels, y up) to a point in `rt`'s local space through `camera` (nullptr for an
  // overlay canvas). False when the point cannot be mapped (a degenerate transform).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint,
                                                 const Camera* camera, Vec2* localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint,
                                           const Camera* camera);
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
  static Vec2 ScreenToWorldPoint(const Camera* camera, Vec2 screen);

 protected:
  Matrix2D LocalMatrix() const override;
  void OnTransformChanged() override;

 private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class Clipper;
  friend class Canvas;

  Rect ParentRect() const;
  Vec2 AnchorReference(const Rect& parentRect) const;
  void InvalidateRect();
  void Changed();  // own geometry changed: recompute, move children

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  mutable Rect rect_{};
  mutable bool rectDirty_ = true;
  mutable const Transform* knownParent_ = nullptr;
  Graphic* graphic_ = nullptr;
  CanvasGroup* canvasGroup_ = nullptr;
  Clipper* clipper_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// `t` as a rect transform, or nullptr for a plain one (cheaper than a dynamic_cast on hot walks).
inline RectTransform* AsRect(Transform* t) {
  if (!t) return nullptr;
  const std::type_info& ti = typeid(*t);
  if (ti == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  if (ti == typeid(Transform)) return nullptr;
  return dynamic_cast<RectTransform*>(t);
}
inline const RectTransform* AsRect(const Transform* t) {
  return AsRect(const_cast<Transform*>(t));
}

// The rect transform of a component's object, or nullptr when it has a plain transform.
RectTransform* RectOf(const Component* c);
RectTransform* RectOf(const GameObject* go);

}  // namespace eng
