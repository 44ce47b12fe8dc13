/*
 * Keeps an on/off value in step with its mark and with the other toggles of a group. Taps and the
 * public setters go through Set, which may refuse to switch off the group's last active toggle,
 * then stores the value, has the group turn the others off and calls the listeners last.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace eng {

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = Ref<Graphic>(g);
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(g);
  if (g) {
    g->Register(this);
    if (isOn_) g->NotifyOn(this, true);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) {
    Color t = g->tint();
    // Only alpha changes, so the tint's own colour survives switching off and on.
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The group keeps one toggle on unless it allows none.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) othersOn = true;
    if (!othersOn) return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also sweeps out references whose toggle is gone.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
  // Works on a copy, since a listener may change the group's list during the loop.
  for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn_) continue;
    // Written directly because Set could refuse: an inactive toggle just turned on does not count
    // among the active ones.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Lifts the ban for the loop, or Set would keep the last active toggle on.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.get()) t->Set(false, notify);
  allowSwitchOff = keep;
}

}  // namespace eng
