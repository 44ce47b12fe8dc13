#pragma once
// Pointer event data and the handler interfaces a component implements to receive events from the
// event system, e.g.  class Knob : public Component, public IDragHandler { void OnDrag(...) ... };
// An event goes to the first object, from the one hit upwards through its parents, that has an
// enabled component implementing the handler; `used` lets a handler mark it consumed.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/raycaster.h"

namespace eng {

class Camera;
class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;  // finger id; -1 for the hovering mouse
  PointerButton button = PointerButton::Left;
  Vec2 position{};  // screen pixels, y up
  Vec2 delta{};     // since the previous frame
  Vec2 pressPosition{};
  Vec2 scrollDelta{};
  float clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // object under the pointer
  Ref<GameObject> pointerPress;     // object that took the press (gets release/click)
  Ref<GameObject> rawPointerPress;  // object hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // object that takes drag events

  Camera* enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
  }
  Camera* pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
  }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  void Use() { used = true; }
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect() = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect() = 0;
};
// Called every frame on the selected object.
struct IUpdateSelectedHandler : virtual IEventSystemHandler {
  virtual void OnUpdateSelected() = 0;
};

}  // namespace eng
