#pragma once
// Lets a button, an animated button or a toggle play an effect when pressed, with no code of its
// own: a click plays `soundKind`; a toggle plays it only when it turns on.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/sound_effect.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class SoundComponent : public eng::Component {
 public:
  SoundEffect soundKind = SoundEffect::UIClick;
  // Found on this object when the component starts. An animated button is a kind of button and is
  // found here, so its click plays once.
  eng::Ref<eng::Button> button;
  eng::Ref<eng::Toggle> toggle;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Play();
};
