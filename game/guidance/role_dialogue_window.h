#pragma once
// A speech bubble on the UI that follows a character on screen: it pops in, types its line and
// pops out five seconds later.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class Typewriter;

class RoleDialogueWindow : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kShownSeconds = 5;

  // The character followed, the camera that shows it, and the bubble's offset in screen pixels.
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::Camera> camera;
  eng::Vec2 offset{0, 120};
  eng::Ref<eng::Text> text;

  void Show(std::string line);
  void Hide();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<Typewriter> typewriter_;
};
