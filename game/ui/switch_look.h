#pragma once
// Shows a toggle as a switch: on is a green track with the knob right and the "on" word, off a
// grey track with the knob left and the "off" word. It follows the toggle every frame, so a
// toggle set without notification still shows right.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class RectTransform;
class Text;
class Toggle;
class UiImage;
}  // namespace eng

class SwitchLook : public eng::Component {
 public:
  // How far from the centre the knob and the word sit.
  static constexpr float kKnobX = 52.0f;
  static constexpr float kLabelX = 38.0f;

  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::UiImage> track;
  eng::Ref<eng::RectTransform> knob;
  eng::Ref<eng::Text> label;
  std::string onText, offText;
  eng::Color onColor = eng::Color::Rgba8(120, 200, 110);
  eng::Color offColor = eng::Color::Rgba8(170, 160, 150);

 protected:
  void LateUpdate() override;
};
