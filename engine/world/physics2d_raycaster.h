#pragma once
// Lets the event system reach world objects: put it on a camera's object. Under a screen point
// inside the camera's viewport it reports the colliders picked by the camera's ray (layers in
// both the camera's culling mask and `eventMask`), top-most sprite first. Each hit carries the
// sorting layer and order of the hit's renderer as it sorts against the rest of the scene (its
// outermost sorting group's, if any), so the event system can weigh it against canvases drawn
// through the same camera. Switch it off (SetEnabled(false)) to stop world input.
#include <cstdint>

#include "engine/ui/raycaster.h"
#include "engine/world/layers.h"

namespace eng {

class Physics2DRaycaster : public Raycaster {
 public:
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;

  uint32_t eventMask() const { return eventMask_; }
  void SetEventMask(uint32_t mask) { eventMask_ = mask; }
  // How far in front of the camera colliders are seen (world units).
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d) { maxDistance_ = d; }

 private:
  uint32_t eventMask_ = kAllLayers;
  float maxDistance_ = 1000;
};

}  // namespace eng
