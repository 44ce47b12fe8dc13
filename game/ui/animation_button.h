#pragma once
// A plain button that carries the settings of the button animations the editor offers. The game
// gives it no behaviour of its own; the fields are kept so scenes can describe it as authored.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

class AnimationButton : public eng::Button {
 public:
  int buttonType = 0;
  eng::Ref<eng::Transform> target;
  float m_FirstTime = 0;
  float m_SecondTime = 0;
  float Size = 1;
};
