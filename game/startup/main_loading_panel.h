#pragma once
// The start scene's progress bar: fills by the fixed step's length, so about one second of game
// time, then replaces the start scene by the main scene, once.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/base/scene_names.h"

namespace eng {
class GameObject;
class Transform;
class UiImage;
}  // namespace eng

class MainLoadingPanel : public eng::Component {
 public:
  static constexpr const char* kMainScene = scene_names::kMainScene;

  // Shows the age notice under the object named "Guidance".
  void AgeTips();
  void OnEnter() {}
  // Starts the main-scene load (replacing this scene).
  void OnExit();

  eng::Ref<eng::UiImage> Slider;
  // Builds the age notice under the given parent.
  std::function<eng::GameObject*(eng::Transform*)> Agetips_pre;
  bool finish = false;
  eng::SceneHandle mainLoad;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};
