#pragma once
// The settings panel: the music and sound-effect switches, shown as the sound controller has
// them each time the panel opens, and, while any is left, the offer to skip the tutorials.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Font;
class Text;
class Button;
class Toggle;
}  // namespace eng

class SetingPanel : public BasePanel {
 public:
  static constexpr const char* kFontAddress = "Assets/Font/LM3.0.TTF";

  eng::Ref<eng::Toggle> music_Toggle;
  eng::Ref<eng::Toggle> soundEffect_Toggle;
  // Texts that get the panel's font when it opens.
  std::vector<eng::Ref<eng::Text>> setTexts;
  // Skips every tutorial after the beginner one (shown while any is to come).
  eng::Ref<eng::Button> skipTutorials_button;

  // The completion is not used: the panel opens on its own.
  void Open(CompleteEvent completeEvent = {}) override;
  void MusicSwitch(bool isOn);
  void SoundEffectSwich(bool isOn);

 protected:
  void Awake() override;

 private:
  void GiveFont(const std::string& path);
  void ShowSkip();
  std::string fontPath_;
  std::shared_ptr<eng::Font> font_;
};
