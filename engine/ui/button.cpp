/*
 * Sends left clicks and scripted presses through Press, which invokes onClick only while the
 * button is enabled and interactable.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace eng
