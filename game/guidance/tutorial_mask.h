#pragma once
// The tutorial overlay's input catcher: a full-screen picture that takes every tap except those
// inside its hole, so only what the finger points at can be pressed.
#include "engine/core/math.h"
#include "engine/ui/ui_image.h"

class TutorialMask : public eng::UiImage {
 public:
  // In the mask's local space; an empty hole lets nothing through.
  void SetHole(eng::Rect hole) { hole_ = hole; }
  eng::Rect hole() const { return hole_; }

  bool IsRaycastLocationValid(eng::Vec2 localPoint) const override {
    return !(hole_.width > 0 && hole_.height > 0 && hole_.Contains(localPoint));
  }

 private:
  eng::Rect hole_{};
};
