#pragma once
// Ray casters answer "what lies under this screen point" for the event system. Each one is a
// component that registers with the App's EventSystem while it is enabled; the event system merges
// the hits of every caster and delivers pointer events to the first hit after sorting:
//   1. casters whose event cameras differ: the camera with the higher depth first;
//   2. higher sortOrderPriority(), then higher renderOrderPriority() (overlay canvases use these
//      so that they sit above everything a camera draws);
//   3. higher sortingLayer, then higher sortingOrder (a world sprite against a canvas rendered
//      through the same camera), then higher depth (UI draw order inside one canvas), then smaller
//      distance, then smaller index.
// A caster that overrides OnEnable/OnDisable must call the base versions, which do the registering.
#include <climits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera;
class GameObject;
class Raycaster;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Raycaster* module = nullptr;
  float distance = 0;     // world units in front of the event camera; 0 for overlay UI
  int index = 0;          // position in the caster's own result order
  int depth = 0;          // UI draw depth within its canvas: higher is drawn later (on top)
  int sortingLayer = 0;   // value (order) of the sorting layer: higher draws on top
  int sortingOrder = 0;   // order inside the sorting layer: higher draws on top
  Vec2 screenPosition{};  // screen pixels, origin bottom-left, y up
  Vec2 worldPosition{};   // hit point in world space
  bool isValid() const { return gameObject != nullptr && module != nullptr; }
};

class Raycaster : public Component {
 public:
  // Appends the hits under `screenPoint` (screen pixels, y up). Order does not matter; the event
  // system sorts. A disabled caster is never asked.
  virtual void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) = 0;
  // The camera through which this caster sees the screen; nullptr for screen-space overlay.
  virtual Camera* eventCamera() const { return nullptr; }
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// True when `a` should receive the pointer before `b` (the ordering described above).
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b);

}  // namespace eng
