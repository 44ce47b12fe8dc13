/*
 * Serves the four accessors through one lookup of the PlatformServices system on the current App.
 * StartGamePlatform is the usual way to start it, and the lookup calls the same function with
 * made-up arguments when it finds none, so the game's settings keys are declared on both paths.
 */
#include "game/base/game_platform.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "game/base/game_settings.h"

namespace {

// Needs a current App. It must return a reference, so it aborts if even the scratch start fails.
eng::PlatformServices& Platform() {
  eng::App* app = eng::App::Current();
  if (auto* p = app->GetSystem<eng::PlatformServices>()) return *p;
  // The process ID keeps the scratch folders of processes running side by side apart.
  std::string scratch = (std::filesystem::temp_directory_path() /
                         ("mossgate-unconfigured-" + std::to_string(getpid())))
                            .string();
  eng::LogError("Platform services were not started; using the scratch folder " + scratch);
  std::string flag = "--data-dir=" + scratch;
  const char* argv[] = {"mossgate", flag.c_str()};
  std::string error;
  eng::PlatformServices* started = StartGamePlatform(*app, 2, argv, &error);
  if (!started) {
    eng::LogError("Cannot start platform services: " + error);
    std::abort();
  }
  return *started;
}

}  // namespace

eng::PlatformServices* StartGamePlatform(eng::App& app, int argc, const char* const* argv,
                                         std::string* error,
                                         const eng::PlatformServices::DeclareSettings& more) {
  return eng::PlatformServices::Start(app, argc, argv, error, [&](eng::Settings& settings) {
    game_settings::Declare(settings);
    // Null by default, hence the test before the call.
    if (more) more(settings);
  });
}

eng::PreferenceStore& GamePrefs() {
  return Platform().preferences();
}
std::string GameDataFolder() {
  return Platform().dataFolder().path();
}
std::string GameDeviceId() {
  return Platform().deviceId();
}
const eng::Settings& GameSettings() {
  return Platform().settings();
}
