#pragma once
// Start-up of the platform layer for a running game: the data folder (and its lock), the
// settings, the device id, the log file, and the frame-hooked services (preference store, web
// client, addressable assets) added to the App. Game code reaches them through the App:
//   App::Current()->GetSystem<PlatformServices>()->settings()
//   App::Current()->GetSystem<PreferenceStore>()
#include <functional>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"

namespace eng {

class PreferenceStore;
class WebClient;
class Addressables;

class PlatformServices : public System {
 public:
  // Declares the keys the rest of the program reads, once the settings files are read.
  using DeclareSettings = std::function<void(Settings&)>;

  // nullptr when the data folder cannot be used (e.g. another copy of the game holds it); `error`
  // then says why, in words fit for the player. `declare` adds the keys beyond the engine's;
  // keys that no one declared are reported after it.
  static PlatformServices* Start(App& app, int argc, const char* const* argv, std::string* error,
                                 const DeclareSettings& declare = nullptr);

  const DataFolder& dataFolder() const { return *dataFolder_; }
  const Settings& settings() const { return settings_; }
  // Stable for this installation; at least 8 characters.
  const std::string& deviceId() const { return deviceId_; }

  PreferenceStore& preferences() const { return *preferences_; }
  WebClient& web() const { return *web_; }
  Addressables& assets() const { return *assets_; }

  PlatformServices(std::unique_ptr<DataFolder> folder, Settings settings);
  ~PlatformServices() override;

 private:
  std::unique_ptr<DataFolder> dataFolder_;
  Settings settings_;
  std::string deviceId_;
  PreferenceStore* preferences_ = nullptr;
  WebClient* web_ = nullptr;
  Addressables* assets_ = nullptr;
};

}  // namespace eng
