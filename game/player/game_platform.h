#pragma once
// The platform as game code reaches it: the running application's preference store, data folder,
// device identifier and settings (all from eng::PlatformServices). Without started platform
// services (a misconfigured tool or test) they are started on a scratch folder, with an error in
// the log, so nothing crashes.
#include <string>

#include "engine/platform/preference_store.h"
#include "engine/platform/settings.h"

eng::PreferenceStore& GamePrefs();
std::string GameDataFolder();
std::string GameDeviceId();
const eng::Settings& GameSettings();
