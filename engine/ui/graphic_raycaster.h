#pragma once
// Ray caster for one canvas (put it on the canvas's object). Hits graphics whose raycastTarget is
// on, inside their rect and every clipper above them, unless a canvas group above stops blocking
// ray casts. Switch it off (SetEnabled(false)) to let pointers through the whole canvas.
#include "engine/ui/raycaster.h"

namespace eng {

class Canvas;

class GraphicRaycaster : public Raycaster {
 public:
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;

 private:
  Canvas* canvas() const;
};

}  // namespace eng
