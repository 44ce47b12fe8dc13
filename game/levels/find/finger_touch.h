#pragma once
// One-finger (or mouse) dragging of a find level's picture. The picture may move only as far as
// keeps the visible frame covered; at (about) normal size a drag just nudges it and it springs
// back on release. The magnifier locks it (Isopen) until the next found item lands.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

struct DragRange {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

class FingerTouch : public eng::Component,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler {
 public:
  static constexpr float kSpringBackSeconds = 0.15f;
  static constexpr float kGlideBackSeconds = 0.75f;

  eng::Vec3 pos{};
  eng::Vec2 mousePos{};
  eng::Vec2 defaultPos{};
  eng::Ref<eng::RectTransform> canvasRec;
  bool Isopen = false;
  bool isScale = true;
  eng::Ref<eng::RectTransform> LimitContainer;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::RectTransform> rt;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

  // Back to the full view: scale 1 at once and, if the picture was zoomed in, a glide home.
  // `Complete` runs when the picture is home (at once when it did not need to move).
  void OriginalSize(std::function<void()> Complete);
  // Recomputes the allowed range of the picture's anchored position and clamps the picture
  // into it.
  void SetDragRange();

  // The range for a frame C and a picture P (anchored position, pivot, rect size, scale) when one
  // of their size units is `f` anchored-position units.
  static DragRange ComputeDragRange(eng::Vec2 frameAnchored, eng::Vec2 framePivot,
                                    eng::Vec2 frameSize, eng::Vec2 pictureSize,
                                    eng::Vec2 pictureScale, eng::Vec2 picturePivot, float f);
  eng::Vec2 Clamp(eng::Vec2 p) const;

 protected:
  void Start() override;

 private:
  bool LocalPointer(const eng::PointerEventData& e, eng::Vec2* out) const;
  void Rebase(const eng::PointerEventData& e);

  int dragPointer_ = 0;
  bool rebase_ = false;
  bool dragging_ = false;
};
