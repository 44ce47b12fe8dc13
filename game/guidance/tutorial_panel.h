#pragma once
// The tutorial's overlay: a pulsing finger and a highlight ring closing in on what a step points
// at, over a catcher that lets taps through only there. The ring and finger follow the target
// while it moves (a scrolled list, a panned picture). It counts itself among the open panels
// once while shown, however often it is shown or closed.
#include <memory>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class RectTransform;
struct Sprite;
class Transform;
class UiImage;
}  // namespace eng
class TutorialMask;

class TutorialPanel : public BasePanel {
 public:
  static constexpr float kPulseSeconds = 1;
  static constexpr float kPulseScale = 0.8f;
  static constexpr float kRingSeconds = 1;
  static constexpr float kRingStartScale = 10;

  eng::Ref<eng::RectTransform> finger;
  eng::Ref<eng::RectTransform> aperture;
  std::shared_ptr<eng::Sprite> sprite;
  eng::Ref<eng::RectTransform> canvasTran;
  eng::Ref<TutorialMask> mask;
  // Shown while the running tutorial may be skipped.
  eng::Ref<eng::Button> skipButton;

  void ShowTutorial(eng::Transform* target, bool self);
  // The finger's world height.
  float GetPosY() const;
  void Close(CompleteEvent completeEvent = {}) override;
  bool shown() const { return shown_; }
  eng::Transform* target() const { return target_.get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Place();

  eng::Ref<eng::Transform> target_;
  bool shown_ = false;
};
