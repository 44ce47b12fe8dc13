#pragma once
// Lets the player drag a world item (a key, the lens) with a finger: the item keeps the offset
// it had from the finger when the drag began, stays where it is dropped, and the camera does not
// pan while it is held.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

class DragMove : public eng::Component,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
 public:
  eng::Vec3 defaultPos{};
  // The item's screen position at the start of the drag (its depth is reused).
  eng::Vec3 vector{};
  eng::Vec3 m_Offset{};
  bool dragging() const { return dragging_; }

  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  eng::Vec3 PointerWorld(const eng::PointerEventData& e) const;
  bool dragging_ = false;
};
