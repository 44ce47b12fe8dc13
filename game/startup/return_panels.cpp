/*
 * Drives the two panels of a whole-scene return: the exit prompt requests the main scene, and the
 * loading panel fills a bar while silencing the music. They share NextScene, which the exit prompt
 * sets and the loading panel reads when it closes. Each destroys its own game object on exit, so
 * an instance serves one showing.
 */
#include "game/startup/return_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "game/base/click_binding.h"
#include "game/base/scene_names.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/startup/address_scene_manager.h"
#include "game/ui/network_error_panel.h"
#include "game/ui/sa_util.h"
#include "game/ui/sound_controller.h"

void LoadingPanel::OnEnter() {
  if (auto* sound = SoundController::Instance.get()) sound->CloseMusic();
}

void LoadingPanel::FixedUpdate() {
  eng::UiImage* bar = Slider.get();
  if (!bar || bar->fillAmount() >= 1) return;
  // The fill follows fixed time, not load progress: an empty bar takes about one second. Float
  // steps may not sum to exactly 1, so the snap below ends the filling.
  bar->SetFillAmount(bar->fillAmount() + eng::Time::fixedDeltaTime());
  if (bar->fillAmount() >= 0.99f) bar->SetFillAmount(1);
}

void LoadingPanel::OnExit() {
  // Back into a puzzle whose pictures never came: the next notice speaks of the download.
  if (NextScene == 1)
    if (LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get())
      if (!loader->levelLoadFinished) NetworkErrorPanel::ErrorContent = true;
  eng::GameObject::Destroy(gameObject());
}

void ExitPanel::Awake() {
  if (eng::Transform* back = transform()->Find("ExitUI/Back_Button"))
    Back_Button = back->gameObject();
  if (eng::Transform* exit = transform()->Find("ExitUI/Exit_Button"))
    Exit_Button = exit->gameObject();
  BindClick(Exit_Button.get(), [this] { Exit(); });
}

void ExitPanel::Exit() {
  // Set before the load is requested, so a loading panel closing afterwards does not take this for
  // a replay of the level.
  LoadingPanel::NextScene = 0;
  if (auto* scenes = AddressSceneManager::Instance.get())
    scenes->LoadSceneFromAddress(scene_names::kMainSceneFile);
}

void ExitPanel::OnEnter() {
  if (transform()->childCount() == 0) return;
  SAUtil::WindowScaleShow(transform()->GetChild(0), kPopSeconds, nullptr);
}

void ExitPanel::OnExit() {
  eng::GameObject::Destroy(gameObject());
}
