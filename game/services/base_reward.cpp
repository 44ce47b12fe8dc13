/*
 * Runs one rewarded-video request at a time for a component: ShowReward records the purpose,
 * subscribes to the shared end events and starts the video. Completed, closed or not available
 * then unsubscribes, clears onPlaying and resumes the music. An override that skips the base
 * version would leave the request open and block the next one.
 */
#include "game/services/base_reward.h"

#include <string>

#include "engine/core/log.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sound_controller.h"

namespace {

void PauseMusic() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PauseMusic();
}
void ContinueMusic() {
  if (SoundController* sound = SoundController::Instance.get()) sound->ContinueMusic();
}

}  // namespace

void BaseReward::ShowReward(RewardType rewardType) {
  const std::string name = RewardTypeName(rewardType);
  eng::LogInfo("ShowReward ----- " + name);
  if (onPlaying) return;
  onPlaying = true;
  if (ADController* controller = ADController::Instance.get())
    controller->currentRewardType = rewardType;
  else
    eng::LogError("ShowReward: no ADController in the scene");
  // Must come before ShowRewardVideo: without an SDK object the bridge raises completion inside
  // that call, and a later subscription would miss it.
  Subscribe();
  ADMananger* bridge = ADMananger::instance.get();
  if (bridge && bridge->IsAvailableRewardVideo()) {
    PauseMusic();
    bridge->ShowRewardVideo(name);
  } else {
    if (!bridge) eng::LogError("ShowReward: no advert bridge");
    RewardVideoNotAvailable();
  }
  // Sent for both branches, so it counts requests, including those for which no advert was
  // available.
  TGAEvent::TrackEvent("ShowAD", AnalyticsDict{{"ad_type", name}});
}

// rewardType is the purpose carried by the event, not one stored here; the base closes the request
// without comparing it with what this object asked for.
void BaseReward::RewardVideoCompleted(RewardType rewardType) {
  Unsubscribe();
  onPlaying = false;
  ContinueMusic();
  TGAEvent::TrackEvent("FinishAD", AnalyticsDict{{"ad_type", RewardTypeName(rewardType)}});
}

void BaseReward::RewardVideoClosed(RewardType /*rewardType*/) {
  Unsubscribe();
  onPlaying = false;
  ContinueMusic();
}

// Called directly by ShowReward, not through the shared events. The prompt is skipped when the
// panel manager or the panel is absent, but the request is still closed.
void BaseReward::RewardVideoNotAvailable() {
  eng::LogInfo("广告未准备好 ---- ");
  Unsubscribe();
  onPlaying = false;
  if (PanelManager* panels = PanelManager::Instance.get())
    if (IAAPanel* prompt = panels->iaa_panel.get())
      prompt->ShowIAACommon(ItemType::AD, std::nullopt, {});
  ContinueMusic();
}

// The subscribed lambdas hold a raw this, so they may not outlive the object.
void BaseReward::OnDestroy() {
  Unsubscribe();
}

void BaseReward::Subscribe() {
  // Virtual calls, so the subclass's overrides are what run.
  ADController::RewardedCompletedCallBack.Add(
      this, [this](RewardType type) { RewardVideoCompleted(type); });
  ADController::RewardedClosedCallBack.Add(this,
                                           [this](RewardType type) { RewardVideoClosed(type); });
}

void BaseReward::Unsubscribe() {
  ADController::RewardedCompletedCallBack.Remove(this);
  ADController::RewardedClosedCallBack.Remove(this);
}
