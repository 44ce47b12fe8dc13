#pragma once
// The cover shown when the main scene starts: a random tip and a bar that fills over 1.5 s, then
// the home music and the tutorial's main-scene moment.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace eng

class GameLoadPanel : public eng::Component {
 public:
  static constexpr float kFillSeconds = 1.5f;

  void ShowPanel();
  void Close();

  std::vector<std::string> loadTip;
  eng::Ref<eng::Text> tipText;
  eng::Ref<eng::UiImage> progressImage;
  eng::Ref<eng::GameObject> ageButton;
  eng::Ref<eng::GameObject> ageCloseButton;
  eng::Ref<eng::GameObject> agePanel;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::RectTransform> tutorRect;
  // Runs when the cover has finished (after the music and the tutorial trigger).
  std::function<void()> finished;
  // The tip shown by the last ShowPanel().
  const std::string& shownTip() const { return shownTip_; }

 protected:
  void Start() override;

 private:
  eng::Routine Fill();
  void Finish();
  std::string shownTip_;
};
