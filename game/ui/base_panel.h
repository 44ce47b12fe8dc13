#pragma once
// Base of every dialog of the main scene. A panel is always present: closed it is invisible and
// lets input through, open it is opaque and blocks input underneath. Opening slides the body down
// from above the screen, closing slides it down and off; both count the panel in or out of the
// panel manager's open count. Neither checks whether the panel is already open or closed.
// Every panel can ask for rewarded videos. A panel registers with the panel manager in its layer
// when it is made, which decides what it draws over.
#include <functional>

#include "engine/core/object.h"
#include "game/services/base_reward.h"
#include "game/ui/panel_layer.h"

namespace eng {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace eng

class BasePanel : public BaseReward {
 public:
  using CompleteEvent = std::function<void()>;
  static constexpr float kSlideSeconds = 0.5f;
  // Width over height of the screens the layouts are made for (9:16).
  static constexpr float kReferenceAspect = 0.5625f;

  // Optional: closes the panel through the virtual Close, so a subclass's closing runs.
  eng::Ref<eng::Button> backButton;
  // The visible body: the part that slides and is scaled to the screen.
  eng::Ref<eng::RectTransform> panelUi;
  // Taken from the panel's own object when it is created.
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // Set before the panel wakes; subclasses that always sit elsewhere set their own.
  PanelLayer layer = PanelLayer::Panel;

  // `CompleteEvent` runs when the slide-in ends (never if the slide is stopped first).
  virtual void Open(CompleteEvent completeEvent = {});
  // `CompleteEvent` runs once the panel has slid out and turned invisible.
  virtual void Close(CompleteEvent completeEvent = {});
  // Scales the body by the screen's aspect over 9:16, so narrower screens get a smaller body.
  void UIAdaptation();

  // Screen-fitting scale for the current screen: (width / height) / (9 / 16).
  static float ScreenFitScale();
  // Open to the eye: visible and blocking input.
  bool IsShown() const;

 protected:
  // The creation step; subclasses that extend it call BasePanel::Awake() first.
  void Awake() override;
};
