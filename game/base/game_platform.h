#pragma once
// The platform as game code reaches it: the running application's preference store, data folder,
// device identifier and settings (all from eng::PlatformServices). Without started platform
// services (a misconfigured tool or test) they are started on a scratch folder, with an error in
// the log, so nothing crashes.
#include <string>

#include "engine/core/app.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/settings.h"

// eng::PlatformServices::Start with the game's settings keys declared, and those `more` declares
// (the SDK's, where it runs beside the game).
eng::PlatformServices* StartGamePlatform(
    eng::App& app, int argc, const char* const* argv, std::string* error,
    const eng::PlatformServices::DeclareSettings& more = nullptr);

eng::PreferenceStore& GamePrefs();
std::string GameDataFolder();
std::string GameDeviceId();
const eng::Settings& GameSettings();
