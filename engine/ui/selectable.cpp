/*
 * Tints a graphic to match the pointer and interactable state. Pointer handlers just record flags;
 * Update derives the state from them each frame and fades the tint towards its colour. Polling
 * this way also picks up a change in a canvas group without a notification.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

void Selectable::Awake() {
  if (!target_) target_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_ = Ref<Graphic>(g);
  ApplyTint(true);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

// Disabled outranks the pointer flags. Dragging off while held shows Normal, and coming back shows
// Pressed again.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = target_.get();
  if (!g || transition != Transition::ColorTint) return;
  Color want;
  switch (currentState()) {
    case SelectionState::Normal:
      want = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      want = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      want = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      want = colors.disabledColor;
      break;
  }
  float m = colors.colorMultiplier;
  // The multiplier scales alpha as well as the colour channels.
  want = {want.r * m, want.g * m, want.b * m, want.a * m};
  if (instant || colors.fadeDuration <= 0) {
    shown_ = want;
  } else {
    // Covers a share of the remaining distance: a 0.02 s frame with a 0.1 s fade moves 20% closer,
    // so the change slows as it nears the target.
    float t = mathf::Clamp01(Time::unscaledDeltaTime() / colors.fadeDuration);
    shown_ = Color::Lerp(shown_, want, t);
  }
  g->SetTint(shown_);
}

void Selectable::OnEnable() {
  ApplyTint(true);
}

void Selectable::OnDisable() {
  // Clearing the flags keeps an old press or hover from showing when the element is enabled again.
  pointerDown_ = pointerInside_ = false;
  if (Graphic* g = target_.get()) g->SetTint(Color::White());
}

void Selectable::Update() {
  ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
}

}  // namespace eng
