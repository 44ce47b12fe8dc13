#pragma once
// The panels of the whole-scene return path: the exit prompt and the loading bar.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class UiImage;
}  // namespace eng

class LoadingPanel : public eng::Component {
 public:
  // 1 when the scene being loaded is the same level again, 0 when it is the main scene.
  static inline int NextScene = 0;

  void OnEnter();
  void OnExit();

  eng::Ref<eng::UiImage> Slider;

 protected:
  void FixedUpdate() override;
};

class ExitPanel : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.35f;

  void OnEnter();
  void OnExit();
  // Back to the main scene by the return path.
  void Exit();

  eng::Ref<eng::GameObject> Back_Button;
  eng::Ref<eng::GameObject> Exit_Button;

 protected:
  void Awake() override;
};
