#pragma once
// Where game code reaches the platform: the data folder, the device identifier, the settings and
// the preference store. The application (or a test) installs them once with Install(); game code
// then calls the accessors below.
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/settings.h"

class GameServices : public eng::System {
 public:
  GameServices(std::string dataFolder, std::string deviceId, eng::Settings settings)
      : dataFolder(std::move(dataFolder)),
        deviceId(std::move(deviceId)),
        settings(std::move(settings)) {}

  // Adds the services and a preference store kept in `dataFolder` to `app`.
  static GameServices* Install(eng::App& app, const std::string& dataFolder,
                               const std::string& deviceId, eng::Settings settings = {});
  // The game's usual set-up from the command line: the locked data folder, its device id, the
  // standard settings, the preference store and the addressable assets of the content folder.
  // nullptr when the data folder cannot be used; `error` then says why, fit for the player.
  static GameServices* Open(eng::App& app, int argc, const char* const* argv, std::string* error);

  std::string dataFolder;
  std::string deviceId;
  eng::Settings settings;
  std::unique_ptr<eng::DataFolder> folder;  // holds the folder's lock while the game runs
};

// The running application's preference store. Without an installed one (a misconfigured tool or
// test) a store in the temporary folder is used, with an error in the log, so nothing crashes.
eng::PreferenceStore& GamePrefs();
std::string GameDataFolder();
std::string GameDeviceId();
const eng::Settings& GameSettings();
