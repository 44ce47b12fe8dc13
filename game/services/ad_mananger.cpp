/*
 * Carries advert requests to the SDK object as method calls, and turns the SDK's text codes back
 * into listener slots through one lookup table in Callback. Awake claims the shared instance,
 * fetches the SDK object and starts it, so the other methods rely on Awake having run. When that
 * object is null, a rewarded request completes through the same Callback path, while an
 * interstitial request is dropped.
 */
#include "game/services/ad_mananger.h"

#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/android_manager.h"
#include "game/services/lmsdk.h"
#include "game/services/share_file.h"

eng::Ref<ADMananger> ADMananger::instance;

namespace {

// One row per SDK code: the slot it raises and what it does to the init flag.
enum class InitFlag { Keep, Set, Clear };
struct Decoding {
  std::string_view code;
  ADMananger::Action ADMananger::*slot;
  InitFlag init;
};

// The array size must equal the number of rows: an extra row fails to compile, and a spare one
// would hold a null slot pointer. Row order is free because the codes are distinct.
const std::array<Decoding, 19>& DecodingTable() {
  using M = ADMananger;
  static const std::array<Decoding, 19> table = {{
      {M::INIT_SUCCEED, &M::onInitAdsSucceed, InitFlag::Set},
      {M::INIT_FAIL, &M::onInitAdsFailed, InitFlag::Clear},
      {M::BANNER_FAILED, &M::onBannerLoadedFailed, InitFlag::Keep},
      {M::BANNER_IM, &M::onBannerImpression, InitFlag::Keep},
      {M::BANNER_CLICK, &M::onBannerClick, InitFlag::Keep},
      {M::INTERSTITIAL_REQUESTING, &M::onInterstitialRequest, InitFlag::Keep},
      {M::INTERSTITIAL_LOADED, &M::onInterstitialLoaded, InitFlag::Keep},
      {M::INTERSTITIAL_FAILED, &M::onInterstitialLoadedFailed, InitFlag::Keep},
      {M::INTERSTITIAL_OPEN, &M::onInterstitialOpen, InitFlag::Keep},
      {M::INTERSTITIAL_CLOSE, &M::onInterstitialClose, InitFlag::Keep},
      {M::INTERSTITIAL_CLICK, &M::onInterstitialClick, InitFlag::Keep},
      {M::REWARD_REQUESTING, &M::onRewardRequest, InitFlag::Keep},
      {M::REWARD_LOADED, &M::onRewardLoaded, InitFlag::Keep},
      {M::REWARD_FAILED, &M::onRewardLoadFialed, InitFlag::Keep},
      {M::REWARD_OPEN, &M::onRewardOpen, InitFlag::Keep},
      {M::REWARD_CLOSE, &M::onRewardInterrupt, InitFlag::Keep},
      {M::REWARD_PLAY_ERROR, &M::onRewardPlayError, InitFlag::Keep},
      {M::REWARD_COMPLETE, &M::onRewardComplete, InitFlag::Keep},
      {M::REWARD_CLICK, &M::onRewardClick, InitFlag::Keep},
  }};
  return table;
}

}  // namespace

void ADMananger::Awake() {
  // A later copy stops here before touching the SDK, so InitSDK is not sent again; duplicate_
  // makes its OnDestroy leave the shared instance alone.
  if (instance && instance.get() != this) {
    duplicate_ = true;
    eng::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::GameObject::DontDestroyOnLoad(gameObject());
  eng::LogInfo("<color=#0000FF>AD instance-------</color>");
  AndroidADsManager = LMSDK::GetSdkInstance();
  Init();
}

void ADMananger::OnDestroy() {
  if (!duplicate_ && instance.get() == this) instance.Reset();
}

// Only asks for the start; the outcome is recorded in Callback, on INIT_SUCCEED or INIT_FAIL.
void ADMananger::Init() {
  eng::LogInfo("初始化广告");
  if (AndroidADsManager.isNull()) {
    eng::LogError("广告初始化异常");
    return;
  }
  AndroidADsManager.Call("InitSDK", AndroidManager::GetCurrentlyActivity());
}

bool ADMananger::IsAvailableRewardVideo() {
  // True without an SDK object so that callers go on to ShowRewardVideo, which then reports
  // completion; false would send them down their not-available path.
  if (AndroidADsManager.isNull()) return true;
  return AndroidADsManager.Call<bool>("HasRewardAd");
}

void ADMananger::ShowRewardVideo(const std::string& /*rewardType*/) {
  if (AndroidADsManager.isNull()) {
    Callback(REWARD_COMPLETE);
    return;
  }
  AndroidADsManager.Call("ShowRewardAd", AndroidManager::GetCurrentlyActivity());
}

bool ADMananger::IsAvailableInterstitial() {
  if (AndroidADsManager.isNull()) return false;
  return AndroidADsManager.Call<bool>("HasInterstitial");
}

void ADMananger::ShowInterstitial() {
  if (AndroidADsManager.isNull()) return;
  AndroidADsManager.Call("ShowInterstitial");
}

void ADMananger::OnClickcOppoButton() {
  if (AndroidADsManager.isNull()) return;
  AndroidADsManager.Call("JumpOppo");
}

bool ADMananger::ShareAndroid(const std::string& picName, std::span<const uint8_t> shareBytes) {
  // The picture is written before the SDK is asked to share it by name. With a null SDK object the
  // result is false although the file has been written.
  if (!WriteSharePicture(picName, shareBytes)) return false;
  if (AndroidADsManager.isNull()) return false;
  AndroidADsManager.Call("ShareAndroid", picName);
  return true;
}

void ADMananger::Callback(std::string_view message) {
  for (const Decoding& row : DecodingTable()) {
    if (row.code != message) continue;
    // The flag changes before the slot is raised, so a listener of onInitAdsSucceed already reads
    // true and one of onInitAdsFailed reads false.
    if (row.init == InitFlag::Set) isInitAdsSucceed = true;
    if (row.init == InitFlag::Clear) isInitAdsSucceed = false;
    Action& slot = this->*row.slot;
    if (!slot.empty()) slot.Invoke();
    return;
  }
}
