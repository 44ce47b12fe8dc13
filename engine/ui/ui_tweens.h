#pragma once
// Tween shortcuts for UI elements, on the App's tween manager. The tween's target (for
// Tweens::Kill) is the element itself (the rect transform, graphic, group or image), and it dies
// with it.
#include "engine/core/tween.h"

namespace eng {

class RectTransform;
class CanvasGroup;
class Graphic;
class UiImage;
class ScrollRect;

class UiTweens {
 public:
  static TweenHandle AnchorPos(RectTransform* rt, Vec2 to, float duration);
  static TweenHandle AnchorPosX(RectTransform* rt, float to, float duration);
  static TweenHandle AnchorPosY(RectTransform* rt, float to, float duration);
  static TweenHandle SizeDelta(RectTransform* rt, Vec2 to, float duration);
  static TweenHandle Fade(CanvasGroup* group, float to, float duration);
  // The graphic colour's alpha (images and texts alike).
  static TweenHandle Fade(Graphic* graphic, float to, float duration);
  static TweenHandle ColorTo(Graphic* graphic, Color to, float duration);
  static TweenHandle FillAmount(UiImage* image, float to, float duration);
  static TweenHandle NormalizedPos(ScrollRect* scroll, Vec2 to, float duration);
};

}  // namespace eng
