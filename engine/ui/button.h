#pragma once
// A tap target: onClick runs when a press is released over the button without having turned into
// a drag, while the button is interactable.
#include "engine/core/callbacks.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Callbacks<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks as a tap would (automation, tests); false when not interactable.
  bool Press();
};

}  // namespace eng
