#pragma once
// A scroll view: `content` moves inside `viewport` (put a RectMask2D on the viewport to clip).
// Dragging moves the content with the finger; on release it keeps its velocity, slowing by
// `decelerationRate` per second (inertia). Elastic: the content may be pulled past its edges with
// growing resistance and springs back within about `elasticity` seconds; Clamped: it never passes
// them. The normalised position is 0..1 per axis: (0, 0) shows the bottom-left of the content,
// (0, 1) the top-left.
#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* rt);
  // The visible window; its own rect transform when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt);

  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 50;     // UI units per wheel notch
  // Switches dragging and wheel scrolling off (the content still moves when told to).
  bool scrollEnabled = true;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement();
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  // Glides to a normalised position (ease out) over `seconds`; 0 jumps.
  TweenHandle SmoothScrollTo(Vec2 normalized, float seconds);
  // Glides the content's anchored position to `target` over `seconds` (clamped to the edges).
  TweenHandle SmoothScrollToContentPosition(Vec2 target, float seconds);

  // Content anchored position that puts `normalized` in view (per scrolling axis).
  Vec2 ContentPositionFor(Vec2 normalized) const;

  Callbacks<Vec2> onValueChanged;  // normalised position, after it changed

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void SetContentAnchoredPosition(Vec2 p);

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedAxis(float v, int axis);
  bool LocalCursor(const PointerEventData& e, Vec2* out) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
  Vec2 lastNormalized_{-1, -1};
  TweenHandle glide_;
};

float RubberDelta(float overStretching, float viewSize);

}  // namespace eng
