#pragma once
// The desktop SDK's options as the game's settings give them: ad_video_seconds, ad_fill_rate,
// interstitial_fill_rate and analytics_collector_url, with the data folder the game uses.
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/platform/settings.h"
#include "sdk/analytics_uploader.h"
#include "sdk/desktop_sdk.h"

namespace sdk {

DesktopSdkOptions OptionsFromSettings(const eng::Settings& settings, std::string dataFolder);
// The SDK as the game starts it: options from the App's platform services (data folder and
// settings). Without platform services it logs an error and keeps its files in a scratch folder.
DesktopSdk& RegisterDesktopSdk(eng::App& app);
// Uploads through the App's web client (the engine's libcurl requests, polled by the frame).
std::unique_ptr<UploadTransport> MakeWebUploadTransport(eng::App& app);

}  // namespace sdk
