/*
 * Fills and animates the card, and keeps at most one video request open through requestOpen_.
 * ShowReward sets the flag and listens to both ad callbacks; either of them, or a video that is
 * not available, leads to EndRequest, which clears the flag and drops both listeners. OnDestroy
 * takes the same path, because the static callbacks would otherwise keep lambdas that point at a
 * destroyed card.
 */
#include "game/levels/puzzle/finish_panel_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/text.h"
#include "game/base/scene_names.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/return_panels.h"

void FinishPanelUI::Awake() {
  ClaimFirst(Instance, this);
}

void FinishPanelUI::OnDestroy() {
  EndRequest();
}

void FinishPanelUI::InitFinishUI(int reward1Count, int reward2Count) {
  DianmondCount = reward1Count;
  GoldCount = reward2Count;
  if (eng::GameObject* mask = maskImage.get()) mask->SetActive(true);
  if (eng::GameObject* centre = transCenter.get()) {
    centre->transform()->SetLocalScale({0, 0, 1});
    eng::Tweens::Scale(centre->transform(), {1, 1, 1}, kPopSeconds);
  }
  if (eng::Text* t = reward1Text.get()) t->SetText("X" + std::to_string(DianmondCount));
  if (eng::Text* t = reward2Text.get()) t->SetText("X" + std::to_string(GoldCount));
  if (eng::GameObject* b = doubleBtn.get()) b->SetActive(true);
  if (eng::GameObject* b = hasBtn.get()) b->SetActive(false);
  DisplayUI();
}

void FinishPanelUI::DisplayUI() {
  // Each star pops in after the one before it.
  float delay = kPopSeconds;
  // With three stars the pops start at 0.75, 1.0 and 1.25 s, the first as the card itself reaches
  // full size. Each lasts 0.35 s, so neighbours overlap by 0.1 s. An empty slot adds no delay.
  for (const auto& ref : starArray)
    if (eng::GameObject* star = ref.get()) {
      star->SetActive(true);
      star->transform()->SetLocalScale({0, 0, 1});
      eng::Tweens::Scale(star->transform(), {1, 1, 1}, 0.35f)
          .SetEase(eng::Ease::OutBack)
          .SetDelay(delay);
      delay += 0.25f;
    }
}

void FinishPanelUI::OnCloseButton() {
  LoadingPanel::NextScene = 0;
  if (AddressSceneManager* scenes = AddressSceneManager::Instance.get())
    scenes->LoadSceneFromAddress(scene_names::kMainSceneFile);
}

void FinishPanelUI::OnClickNextButton() {
  LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get();
  TGAEvent::TrackEvent("NextLevel", AnalyticsDict{{"levelId", loader ? loader->currentLevel : 0}});
}

void FinishPanelUI::ShowReward(RewardType rewardType) {
  if (requestOpen_) {
    eng::LogInfo("FinishPanelUI: a video is already on its way");
    return;
  }
  requestOpen_ = true;
  if (ADController* controller = ADController::Instance.get())
    controller->currentRewardType = rewardType;
  // Added before the video is shown, so a callback fired from inside that call still finds its
  // listener.
  ADController::RewardedCompletedCallBack.Add(this, [this](RewardType) { EndRequest(); });
  ADController::RewardedClosedCallBack.Add(this, [this](RewardType) { EndRequest(); });
  ADMananger* bridge = ADMananger::instance.get();
  if (bridge && bridge->IsAvailableRewardVideo()) {
    bridge->ShowRewardVideo(RewardTypeName(rewardType));
    return;
  }
  // A video that never starts sends no callback, so the request ends here; left open, it would
  // refuse every later ask.
  eng::LogInfo("广告未准备好 ---- ");
  EndRequest();
}

void FinishPanelUI::EndRequest() {
  requestOpen_ = false;
  ADController::RewardedCompletedCallBack.Remove(this);
  ADController::RewardedClosedCallBack.Remove(this);
}
