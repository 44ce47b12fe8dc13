/*
 * Shows a cover through its canvas group, fills a bar and then hands over to the home. ShowPanel
 * makes the cover visible and starts Fill, whose tween ends in Finish; without a bar, Fill goes to
 * Finish directly, so the cover still closes. The age buttons work apart from this and only switch
 * agePanel on and off.
 */
#include "game/startup/game_load_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/click_binding.h"
#include "game/guidance/tutorial_manager.h"
#include "game/ui/sound_controller.h"

void GameLoadPanel::Start() {
  BindClick(ageButton.get(), [this] {
    if (auto* p = agePanel.get()) p->SetActive(true);
  });
  BindClick(ageCloseButton.get(), [this] {
    if (auto* p = agePanel.get()) p->SetActive(false);
  });
}

void GameLoadPanel::ShowPanel() {
  // Looked up here because Start does not do it, and Close needs it too.
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  Close();
  if (auto* group = canvasGroup.get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  // With no tips, the text and shownTip_ stay as they were.
  if (!loadTip.empty()) {
    shownTip_ =
        loadTip[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(loadTip.size())))];
    if (auto* t = tipText.get()) t->SetText(shownTip_);
  }
  StartCoroutine(Fill());
}

eng::Routine GameLoadPanel::Fill() {
  co_await eng::NextFrame();
  eng::UiImage* bar = progressImage.get();
  if (!bar) {
    Finish();
    co_return;
  }
  // The setter checks this reference on each step, since the image may be destroyed during the
  // tween.
  eng::Ref<eng::UiImage> target(bar);
  // The tween starts from the bar's current fill, not from 0, and lasts kFillSeconds whatever the
  // distance.
  eng::Tweens::Float(
      bar->fillAmount(), 1, kFillSeconds,
      [target](float v) {
        if (auto* b = target.get()) b->SetFillAmount(v);
      },
      bar)
      .OnComplete(eng::WeakBind(this, &GameLoadPanel::Finish));
}

void GameLoadPanel::Finish() {
  Close();
  if (auto* sound = SoundController::Instance.get())
    sound->PlayMusic(BackgroundMusic::MainBackgroundMusic);
  if (TutorialManager* tutorial = TutorialManager::Instance.get())
    tutorial->TriggerTutorial(TriggerTutorialType::EnterMainScene);
  if (finished) finished();
}

void GameLoadPanel::Close() {
  if (auto* group = canvasGroup.get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}
