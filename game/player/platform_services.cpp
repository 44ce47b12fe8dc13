/*
 * Sets up the game's platform services on an application and answers the global accessors from
 * them. Open resolves and opens the data folder, reads the identifier and settings, and passes
 * them to Install, which registers the services and, if needed, a preference store. The accessors
 * look up the current application on each call, and set-up that was skipped is replaced by a
 * scratch folder.
 */
#include "game/player/platform_services.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/assets/addressables.h"
#include "engine/core/log.h"
#include "engine/platform/device_id.h"

namespace {

// The fallback is installed on the application, so later calls find it and the error is logged
// once per application. The process id keeps parallel runs in separate folders.
GameServices* Services() {
  eng::App* app = eng::App::Current();
  if (!app) return nullptr;
  if (auto* s = app->GetSystem<GameServices>()) return s;
  // Keeps going with a scratch folder rather than crash; the log says why saves go nowhere useful.
  std::string scratch = (std::filesystem::temp_directory_path() /
                         ("mossgate-unconfigured-" + std::to_string(getpid())))
                            .string();
  std::filesystem::create_directories(scratch);
  eng::LogError("No game services installed; using the scratch folder " + scratch);
  return GameServices::Install(*app, scratch, "0000000000000000");
}

}  // namespace

GameServices* GameServices::Install(eng::App& app, const std::string& dataFolder,
                                    const std::string& deviceId, eng::Settings settings) {
  auto* services =
      app.AddSystem(std::make_unique<GameServices>(dataFolder, deviceId, std::move(settings)));
  // A store that is already registered is kept, even if it uses another folder.
  if (!app.GetSystem<eng::PreferenceStore>())
    app.AddSystem(
        std::make_unique<eng::PreferenceStore>(dataFolder + "/" + eng::PreferenceStore::kFileName));
  return services;
}

GameServices* GameServices::Open(eng::App& app, int argc, const char* const* argv,
                                 std::string* error) {
  std::string path = eng::ResolveDataFolderPath(argc, argv);
  if (path.empty()) {
    *error = "找不到存档文件夹";
    return nullptr;
  }
  auto folder = eng::DataFolder::Open(path, error);
  // Leaves before anything has been added to `app`, so a failed Open changes nothing there.
  if (!folder) return nullptr;
  std::string deviceId = eng::DeviceIdentifier(*folder);
  eng::Settings settings = eng::Settings::LoadStandard(path);
  if (!app.GetSystem<eng::Addressables>())
    app.AddSystem(std::make_unique<eng::Addressables>(settings.contentDir()));
  GameServices* services = Install(app, path, deviceId, std::move(settings));
  // Handing over the folder keeps its lock held for as long as the services live.
  services->folder = std::move(folder);
  return services;
}

eng::PreferenceStore& GamePrefs() {
  eng::App* app = eng::App::Current();
  if (auto* store = app->GetSystem<eng::PreferenceStore>()) return *store;
  // Called for its effect: installing the fallback also adds the store looked up next.
  Services();
  return *app->GetSystem<eng::PreferenceStore>();
}

std::string GameDataFolder() {
  return Services()->dataFolder;
}
std::string GameDeviceId() {
  return Services()->deviceId;
}
const eng::Settings& GameSettings() {
  return Services()->settings;
}
