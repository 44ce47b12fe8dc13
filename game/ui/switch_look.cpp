/*
 * Redraws a toggle's track, knob and word from its isOn state in each late update, skipping a part
 * whose reference is empty.
 */
#include "game/ui/switch_look.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

void SwitchLook::LateUpdate() {
  eng::Toggle* t = toggle.get();
  if (!t) return;
  const bool on = t->isOn();
  if (eng::UiImage* img = track.get()) img->SetColor(on ? onColor : offColor);
  if (eng::RectTransform* k = knob.get()) k->SetAnchoredPosition({on ? kKnobX : -kKnobX, 0});
  if (eng::Text* l = label.get()) {
    l->SetText(on ? onText : offText);
    // The word sits opposite the knob: on puts the knob at 52 and the word at -38.
    l->rectTransform()->SetAnchoredPosition({on ? -kLabelX : kLabelX, 0});
  }
}
