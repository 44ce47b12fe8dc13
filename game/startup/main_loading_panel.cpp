/*
 * Finds its bar in Awake, adds to the fill on each fixed step and starts loading the main scene
 * when the bar is nearly full. The finish flag is the latch between FixedUpdate and OnExit: once
 * it is set, neither does anything more, so repeated calls cannot start a second load.
 */
#include "game/startup/main_loading_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"

void MainLoadingPanel::Awake() {
  finish = false;
  if (eng::Transform* bar = transform()->Find("Bottom/slider/Image"))
    Slider = bar->gameObject()->GetComponent<eng::UiImage>();
  if (!Slider) eng::LogWarning("MainLoadingPanel: no bar at Bottom/slider/Image");
}

void MainLoadingPanel::FixedUpdate() {
  if (finish || !Slider) return;
  Slider->SetFillAmount(Slider->fillAmount() + eng::Time::fixedDeltaTime());
  // Added float steps can end just short of 1, so anything above 0.99 counts as full and is
  // snapped to 1.
  if (Slider->fillAmount() > 0.99f) {
    Slider->SetFillAmount(1);
    OnExit();
  }
}

void MainLoadingPanel::OnExit() {
  if (finish) return;
  finish = true;
  mainLoad = eng::SceneManager::LoadSceneAsync(kMainScene, eng::LoadSceneMode::Single);
}

void MainLoadingPanel::AgeTips() {
  eng::GameObject* guidance = eng::GameObject::Find("Guidance");
  if (!guidance || !Agetips_pre) return;
  Agetips_pre(guidance->transform());
}
