#pragma once
// Clipping for scroll views and frames: everything under a clipper is cut to the clipper's
// rectangle (its screen-space bounds, so a rotated clipper clips to its bounding box) and cannot be
// hit outside it. RectMask2D clips by its rect alone; Mask also shows or hides its own graphic.
#include "engine/core/component.h"

namespace eng {

class Clipper : public Component {
 public:
  // Whether the clipper's own graphic is drawn.
  virtual bool showsOwnGraphic() const { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

class RectMask2D : public Clipper {};

class Mask : public Clipper {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  bool showsOwnGraphic() const override { return showMaskGraphic_; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace eng
