/*
 * Listens to the advert bridge's events, logs most of them, and passes interstitial close, reward
 * interruption and reward completion to static callbacks with the current advert type. Awake
 * claims the shared Instance, Start subscribes, and OnDestroy unsubscribes. The bridge must exist
 * when Start runs, as a missing one is only logged.
 */
#include "game/services/ad_controller.h"

#include <string>

#include "engine/core/log.h"
#include "game/services/ad_mananger.h"

eng::Ref<ADController> ADController::Instance;
RewardHandle ADController::RewardedCompletedCallBack;
RewardHandle ADController::RewardedClosedCallBack;
InterstitialHandle ADController::InterstitialClosedCallBack;

void ADController::Awake() {
  if (!Instance) Instance = this;
}

void ADController::Start() {
  AdCallBcakHandle();
}

void ADController::OnDestroy() {
  if (ADMananger* bridge = subscribedTo_.get()) {
    // The forwarding handlers capture this, so a slot subscribed in AdCallBcakHandle must also be
    // listed here. Remove repeats until it returns false, which also clears handlers added twice.
    for (ADMananger::Action* slot :
         {&bridge->onBannerLoadedFailed, &bridge->onBannerImpression, &bridge->onBannerClick,
          &bridge->onInterstitialRequest, &bridge->onInterstitialLoaded,
          &bridge->onInterstitialLoadedFailed, &bridge->onInterstitialOpen,
          &bridge->onInterstitialClose, &bridge->onInterstitialClick, &bridge->onRewardRequest,
          &bridge->onRewardLoaded, &bridge->onRewardLoadFialed, &bridge->onRewardOpen,
          &bridge->onRewardInterrupt, &bridge->onRewardPlayError, &bridge->onRewardComplete,
          &bridge->onRewardClick})
      while (slot->Remove(this)) {
      }
  }
  // Only the holder clears Instance, so destroying a second controller leaves the first in place.
  if (Instance.get() == this) Instance.Reset();
}

void ADController::AdCallBcakHandle() {
  ADMananger* bridge = ADMananger::instance.get();
  if (!bridge) {
    eng::LogError("ADController: no advert bridge to listen to");
    return;
  }
  // Remembered so OnDestroy unsubscribes from this bridge even if ADMananger::instance has
  // changed.
  subscribedTo_ = bridge;
  auto log = [this](ADMananger::Action& slot, std::string text) {
    slot.Add(this, [text = std::move(text)] { eng::LogInfo(text); });
  };
  log(bridge->onBannerLoadedFailed, "Banner加载失败");
  log(bridge->onBannerImpression, "Banner展示");
  log(bridge->onBannerClick, "点击banner");
  log(bridge->onInterstitialRequest, "插屏广告正在加载中");
  log(bridge->onInterstitialLoaded, "插屏广告加载成功");
  log(bridge->onInterstitialLoadedFailed, "插屏广告加载失败");
  log(bridge->onInterstitialOpen, "插屏广告打开");
  bridge->onInterstitialClose.Add(this, [this] {
    eng::LogInfo("插屏广告关闭");
    // The type is read when the event fires, not when the handler is added.
    if (!InterstitialClosedCallBack.empty()) InterstitialClosedCallBack.Invoke(currentInterType);
  });
  log(bridge->onInterstitialClick, "点击插屏");
  log(bridge->onRewardRequest, "激励视频正在加载中");
  log(bridge->onRewardLoaded, "激励加载成功");
  log(bridge->onRewardLoadFialed, "激励视频加载失败");
  log(bridge->onRewardOpen, "激励打开");
  bridge->onRewardInterrupt.Add(this, [this] {
    eng::LogInfo("激励观看打断");
    if (!RewardedClosedCallBack.empty()) RewardedClosedCallBack.Invoke(currentRewardType);
  });
  log(bridge->onRewardPlayError, "激励视频播放失败");
  bridge->onRewardComplete.Add(this, [this] {
    if (!RewardedCompletedCallBack.empty()) RewardedCompletedCallBack.Invoke(currentRewardType);
  });
  log(bridge->onRewardClick, "点击激励");
}
