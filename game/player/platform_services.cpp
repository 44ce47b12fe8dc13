#include "game/player/platform_services.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"

namespace {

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
  if (!app.GetSystem<eng::PreferenceStore>())
    app.AddSystem(
        std::make_unique<eng::PreferenceStore>(dataFolder + "/" + eng::PreferenceStore::kFileName));
  return services;
}

eng::PreferenceStore& GamePrefs() {
  eng::App* app = eng::App::Current();
  if (auto* store = app->GetSystem<eng::PreferenceStore>()) return *store;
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
