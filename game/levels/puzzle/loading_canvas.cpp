#include "game/levels/puzzle/loading_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/ui/network_error_panel.h"
#include "game/ui/sound_controller.h"

void LoadingCanvas::Awake() {
  ClaimFirst(instance, this);
}

void LoadingCanvas::InitLoading() {
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  eng::LogInfo("LoadingCanvas:CloseMusic");
  if (SoundController* sound = SoundController::Instance.get()) sound->CloseMusic();
  isStart = true;
}

void LoadingCanvas::FixedUpdate() {
  if (!isStart) return;
  // One step's length per step: the bar takes the same second at any frame rate.
  const float step = eng::Time::fixedDeltaTime();
  timeOut += step;
  if (eng::UiImage* bar = Slider.get()) {
    bar->SetFillAmount(bar->fillAmount() + step);
    if (bar->fillAmount() >= 0.99f) bar->SetFillAmount(1);
  }
  // The cover goes as soon as there is a level to see, or a notice saying there is none.
  if (LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get())
    if (loader->levelLoadFinished || loader->IsLoadfial) StartExit();
}

void LoadingCanvas::StartExit() {
  isStart = false;
  gameObject()->SetActive(false);
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  eng::LogInfo("LoadingCanvas:StartExit");
  if (LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get())
    if (!loader->levelLoadFinished) NetworkErrorPanel::ErrorContent = true;
}
