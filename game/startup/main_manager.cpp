/*
 * Starts the loading cover when the main scene begins and switches the home off and on around a
 * level. CloseMain and EnterMain must be called in pairs: one adds 1 to PanelManager's open-panel
 * count and the other takes 1 away, so an unpaired call leaves the count off by one. PanelManager
 * calls EnterMain itself once a level is unloaded with showPanel set.
 */
#include "game/startup/main_manager.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/base/ya_single_mono.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_controller.h"

void MainManager::Awake() {
  ClaimFirst(Instance, this);
}

void MainManager::Start() {
  eng::Time::SetTargetFrameRate(ScreenRefreshRate());
  if (auto* panels = PanelManager::Instance.get())
    if (auto* cover = panels->gameLoad_panel.get()) cover->ShowPanel();
}

int MainManager::ScreenRefreshRate() {
  // A reported rate of 0 or less falls back to 60.
  int rate = eng::App::Current()->backend().refreshRate();
  return rate > 0 ? rate : 60;
}

void MainManager::CloseMain() {
  gameObject()->SetActive(false);
  if (auto* caster = GetComponent<eng::GraphicRaycaster>()) caster->SetEnabled(false);
  if (auto* world = physics2DRaycaster.get()) world->SetEnabled(false);
  if (auto* m = mask.get()) m->SetActive(true);
  // The level counts as one more open panel: 0 becomes 1, and homeCameraMove receives false.
  if (auto* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(+1);
  if (auto* sound = SoundController::Instance.get()) sound->CloseMusic();
  isGame = true;
}

void MainManager::EnterMain() {
  if (auto* sound = SoundController::Instance.get())
    sound->PlayMusic(BackgroundMusic::MainBackgroundMusic);
  gameObject()->SetActive(true);
  if (auto* caster = GetComponent<eng::GraphicRaycaster>()) caster->SetEnabled(true);
  if (auto* world = physics2DRaycaster.get()) world->SetEnabled(true);
  // Going from 1 to 0 frees the home camera and triggers the tutorial's main-scene moment; by then
  // the home object is active again.
  if (auto* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(-1);
  if (auto* m = mask.get()) m->SetActive(false);
  isGame = false;
}
