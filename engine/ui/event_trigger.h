#pragma once
// A pointer-event dispatcher for objects without their own handler class: register functions per
// event type. Like any handler it takes the events it implements, drags included, so an object
// with an EventTrigger inside a scroll view catches the drags the scroll view would have had.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace eng {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  using Handler = std::function<void(PointerEventData&)>;
  void Add(EventTriggerType type, Handler fn) { entries_.push_back({type, std::move(fn)}); }
  void Clear() { entries_.clear(); }

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e) {
    auto copy = entries_;
    for (auto& [t, fn] : copy)
      if (t == type) fn(e);
  }
  std::vector<std::pair<EventTriggerType, Handler>> entries_;
};

}  // namespace eng
