#pragma once
// The desktop SDK's options as the game's settings give them, with the data folder the game uses:
//   ad_video_seconds        length of a simulated advert (5)
//   ad_fill_rate            chance that a rewarded video load is filled, 0..1 (1)
//   interstitial_fill_rate  the same for interstitials (1)
//   ad_load_seconds         from a load request to its answer (0.5)
//   ad_retry_seconds        how long a failed load ("no fill") stands before the next try (30)
//   ad_init_fail_rate       chance that the initialisation answers INIT_FAIL, 0..1 (0)
//   ad_play_error_rate      chance that a loaded rewarded video fails to play, 0..1 (0)
//   analytics_collector_url where the analytics log is uploaded; empty for no upload
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/platform/settings.h"
#include "sdk/analytics_uploader.h"
#include "sdk/desktop_sdk.h"

namespace sdk {

inline constexpr const char* kAdLoadSecondsKey = "ad_load_seconds";
inline constexpr const char* kAdRetrySecondsKey = "ad_retry_seconds";
inline constexpr const char* kAdInitFailRateKey = "ad_init_fail_rate";
inline constexpr const char* kAdPlayErrorRateKey = "ad_play_error_rate";

inline constexpr const char* kAdVideoSecondsKey = "ad_video_seconds";
inline constexpr const char* kAdFillRateKey = "ad_fill_rate";
inline constexpr const char* kInterstitialFillRateKey = "interstitial_fill_rate";
inline constexpr const char* kAnalyticsCollectorUrlKey = "analytics_collector_url";

// Declares the keys above on `settings` (the game's start-up does, before unknown keys are
// reported).
void DeclareSettings(eng::Settings& settings);
// The options from `settings`; keys the SDK declares are taken from its sources when `settings`
// was loaded without them.
DesktopSdkOptions OptionsFromSettings(const eng::Settings& settings, std::string dataFolder);
// The SDK as the game starts it: options from the App's platform services (data folder and
// settings). Without platform services it logs an error and keeps its files in a scratch folder.
DesktopSdk& RegisterDesktopSdk(eng::App& app);
// Uploads through the App's web client (the engine's libcurl requests, polled by the frame).
std::unique_ptr<UploadTransport> MakeWebUploadTransport(eng::App& app);

}  // namespace sdk
