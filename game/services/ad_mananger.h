#pragma once
// The bridge object that talks to the maker's SDK and decodes its string callbacks. One per
// process: it survives scene loads, and a later copy destroys its own object.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/java_bridge.h"

class ADMananger : public eng::Component {
 public:
  using Action = eng::Callbacks<>;

  static eng::Ref<ADMananger> instance;

  // The SDK's callback codes.
  static constexpr const char* INIT_SUCCEED = "INIT_SUCCEED";
  static constexpr const char* INIT_FAIL = "INIT_FAIL";
  static constexpr const char* BANNER_IM = "BANNER_IMPRESSION";
  static constexpr const char* BANNER_CLICK = "BANNER_CLICK";
  static constexpr const char* BANNER_FAILED = "BANNER_FAILED";
  static constexpr const char* INTERSTITIAL_REQUESTING = "INTERSTITIAL_REQUESTING";
  static constexpr const char* INTERSTITIAL_LOADED = "INTERSTITIAL_LOADED";
  static constexpr const char* INTERSTITIAL_FAILED = "INTERSTITIAL_FAILED";
  static constexpr const char* INTERSTITIAL_OPEN = "INTERSTITIAL_OPEN";
  static constexpr const char* INTERSTITIAL_CLOSE = "INTERSTITIAL_CLOSE";
  static constexpr const char* INTERSTITIAL_CLICK = "INTERSTITIAL_CLICK";
  static constexpr const char* REWARD_REQUESTING = "REWARD_REQUESTING";
  static constexpr const char* REWARD_LOADED = "REWARD_LOADED";
  static constexpr const char* REWARD_FAILED = "REWARD_FAILED";
  static constexpr const char* REWARD_OPEN = "REWARD_OPEN";
  static constexpr const char* REWARD_CLOSE = "REWARD_CLOSE";
  static constexpr const char* REWARD_PLAY_ERROR = "REWARD_PLAY_ERROR";
  static constexpr const char* REWARD_COMPLETE = "REWARD_COMPLETE";
  static constexpr const char* REWARD_CLICK = "REWARD_CLICK";

  bool isInitAdsSucceed = false;
  // The SDK object; null when it cannot be obtained (then every rewarded request completes at
  // once and the other calls do nothing).
  eng::AndroidJavaObject AndroidADsManager;

  Action onInitAdsSucceed, onInitAdsFailed;
  Action onBannerImpression, onBannerLoadedFailed, onBannerClick;
  Action onInterstitialRequest, onInterstitialLoaded, onInterstitialLoadedFailed,
      onInterstitialClick, onInterstitialOpen, onInterstitialClose;
  Action onRewardRequest, onRewardLoaded, onRewardLoadFialed, onRewardOpen, onRewardClick,
      onRewardPlayError, onRewardInterrupt, onRewardComplete;

  void Init();
  bool IsAvailableRewardVideo();
  // The type's name is not forwarded to the SDK.
  void ShowRewardVideo(const std::string& rewardType);
  bool IsAvailableInterstitial();
  void ShowInterstitial();
  bool IsAvailableBannerVideo() { return false; }
  void ShowBannerVideo() {}
  void CloseBanner() {}
  bool IsAvailableWxGridVideo() { return false; }
  void ShowWxGridVideo() {}
  void CloseWxGrid() {}
  void OnClickcOppoButton();
  // Writes the picture to <data folder>/savePath/<picName>.png, then asks the SDK to share it by
  // name. A name that is not a plain file name, or a failed write, abandons the share.
  // False when the picture could not be written (nothing is shared then).
  bool ShareAndroid(const std::string& picName, std::span<const uint8_t> shareBytes);
  // Decodes one SDK message (exact, case-sensitive) and raises its slot; others are ignored.
  void Callback(std::string_view message);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};
