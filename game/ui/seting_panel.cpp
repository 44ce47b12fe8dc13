/*
 * Connects the settings switches to the sound controller and the skip button to the tutorial
 * manager. The listeners are added once, on waking; each opening then copies the controller's
 * state into the toggles and requests the font. A change by the player goes the other way, from
 * toggle through handler to controller. Parts or managers that are absent are passed over without
 * an error.
 */
#include "game/ui/seting_panel.h"

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/guidance/tutorial_manager.h"
#include "game/ui/sound_controller.h"

void SetingPanel::Awake() {
  BasePanel::Awake();
  if (eng::Toggle* music = music_Toggle.get())
    music->onValueChanged.Add(this, [this](bool on) { MusicSwitch(on); });
  if (eng::Toggle* effects = soundEffect_Toggle.get())
    effects->onValueChanged.Add(this, [this](bool on) { SoundEffectSwich(on); });
  if (eng::Button* skip = skipTutorials_button.get())
    skip->onClick.Add(this, [this] {
      if (TutorialManager* tutorial = TutorialManager::Instance.get()) tutorial->SkipAllTutorials();
      // Checks again after skipping, so the button disappears as soon as nothing skippable is
      // left.
      ShowSkip();
    });
}

void SetingPanel::ShowSkip() {
  eng::Button* skip = skipTutorials_button.get();
  if (!skip) return;
  TutorialManager* tutorial = TutorialManager::Instance.get();
  // Without a tutorial manager the button is hidden as well, since a click could do nothing.
  skip->gameObject()->SetActive(tutorial && tutorial->AnySkippableLeft());
}

void SetingPanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  ShowSkip();
  if (SoundController* sound = SoundController::Instance.get()) {
    // Setting the toggles fires their handlers, which store the same settings again.
    if (eng::Toggle* music = music_Toggle.get()) music->SetIsOn(sound->IsMusic);
    if (eng::Toggle* effects = soundEffect_Toggle.get()) effects->SetIsOn(sound->IsSoundEffect);
  }
  // From here on an early return costs only the font; the switches and the skip button are already
  // set.
  if (setTexts.empty()) return;
  eng::Addressables* assets = eng::App::Current()->GetSystem<eng::Addressables>();
  if (!assets) return;
  assets->LoadFontPath(
      kFontAddress,
      eng::WeakBind(this, [](SetingPanel& panel, const eng::AssetHandle<std::string>& handle) {
        if (handle.ok())
          panel.GiveFont(handle.result());
        else
          eng::LogWarning("SetingPanel: no font at " + handle.address() + ": " + handle.error());
      }));
}

void SetingPanel::GiveFont(const std::string& path) {
  // Reopening with the same path reuses the font held. A failed load leaves font_ null, so the
  // next opening tries again even though the path has not changed; until then the texts keep the
  // font they have.
  if (!font_ || path != fontPath_) {
    font_ = eng::Font::Load(path);
    fontPath_ = path;
  }
  if (!font_) return;
  for (auto& ref : setTexts)
    if (eng::Text* text = ref.get()) text->SetFont(font_);
}

// With no controller the toggle still moves, but nothing is stored or heard.
void SetingPanel::MusicSwitch(bool isOn) {
  if (SoundController* sound = SoundController::Instance.get()) sound->MusicSwich(isOn);
}

void SetingPanel::SoundEffectSwich(bool isOn) {
  if (SoundController* sound = SoundController::Instance.get()) sound->SoundEffectSwich(isOn);
}
