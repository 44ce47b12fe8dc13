/*
 * Finds the button and toggle on its own object at start and listens to both. A click, or the
 * toggle turning on, asks the sound controller for `soundKind`; without a controller it stays
 * silent.
 */
#include "game/ui/sound_component.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/ui/sound_controller.h"

void SoundComponent::Start() {
  button = GetComponent<eng::Button>();
  toggle = GetComponent<eng::Toggle>();
  if (eng::Button* b = button.get()) b->onClick.Add(this, [this] { Play(); });
  if (eng::Toggle* t = toggle.get())
    t->onValueChanged.Add(this, [this](bool on) {
      if (on) Play();
    });
}

void SoundComponent::OnDestroy() {
  // `this` is the key both listeners were added under, so other listeners stay.
  if (eng::Button* b = button.get()) b->onClick.Remove(this);
  if (eng::Toggle* t = toggle.get()) t->onValueChanged.Remove(this);
}

void SoundComponent::Play() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlaySoundEffect(soundKind);
}
