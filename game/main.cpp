/*
 * Starts the program: reads the command line, creates the backend and the App, registers the
 * scenes for the chosen mode and runs frames. The mode is the gallery, a single prefab view or the
 * full game. Order matters: the App takes the backend and clock when it is built, and scenes are
 * registered before the first one is loaded. A failed start exits with 1.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/automation/driver.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gallery/gallery.h"
#include "engine/gallery/prefab_view.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/base/launch_seed.h"
#include "game/levels/find/find_scene.h"
#include "game/levels/imagination/imagination_scene.h"
#include "game/levels/puzzle/puzzle_scene.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/ui/game_prefabs.h"
#include "sdk/sdk_settings.h"

int main(int argc, char** argv) {
  eng::WindowOptions options;
  int frames = -1;  // --frames N: run N frames and quit (smoke runs)
  bool gallery = false;
  std::string script, socketPath, screenshot, clockStart, prefabView;
  // Optional, so that --seed 0 differs from no --seed at all.
  std::optional<uint64_t> seed;
  for (int i = 1; i < argc; ++i) {
    auto is = [&](const char* flag) { return !std::strcmp(argv[i], flag); };
    // A flag that needs a value but comes last matches no branch and is skipped, as unknown flags
    // are, so argv is not read past its end.
    bool more = i + 1 < argc;
    if (is("--software"))
      options.software = true;
    else if (is("--headless"))
      options.headless = true;
    else if (is("--gallery"))
      gallery = true;
    else if (is("--prefab") && more)  // shows one prefab on its own (a look while writing it)
      prefabView = argv[++i];
    else if (is("--frames") && more)
      frames = std::stoi(argv[++i]);
    else if (is("--script") && more)
      script = argv[++i];
    else if (is("--socket") && more)
      socketPath = argv[++i];
    else if (is("--screenshot") && more)
      screenshot = argv[++i];
    else if (is("--clock") && more)
      clockStart = argv[++i];
    else if (is("--seed") && more) {
      bool bad = false;
      seed = launch_seed::Parse(argv[++i], &bad);
      if (bad) {
        std::fprintf(stderr, "--seed wants a whole number, e.g. --seed 7\n");
        return 1;
      }
    } else if (is("--size") && more)
      std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
  }
  // --clock: the game's wall clock starts there and moves on with the frames.
  std::unique_ptr<eng::WallClock> clock;
  if (!clockStart.empty()) {
    auto start = eng::AutomationDriver::ParseClockTime(clockStart);
    if (!start) {
      std::fprintf(stderr, "--clock wants a date-time with its offset, e.g. %s\n",
                   "2026-03-01T09:00:00+08:00");
      return 1;
    }
    clock = std::make_unique<eng::FakeClock>(*start);
  }
  auto backend = eng::SdlBackend::Create(options);
  if (!backend) return 1;
  // Kept because the App takes ownership on the next line, while Attach is still to be called on
  // the SdlBackend itself.
  eng::SdlBackend* sdl = backend.get();
  eng::App app(std::move(backend), std::move(clock));
  // Without this every launch would draw the same daily tasks, events and rolls.
  const uint64_t launchSeed = launch_seed::Choose(seed);
  app.random().Seed(launchSeed);

  std::string error;
  // The gallery runs without the game platform, so a platform failure cannot stop it; the prefab
  // view does need the platform.
  if (!gallery && !StartGamePlatform(app, argc, argv, &error, sdk::DeclareSettings)) {
    eng::LogError(error);
    return 1;
  }
  eng::LogInfo("Random seed " + std::to_string(launchSeed) + " (--seed replays it)");
  eng::InstallUi(app);
  if (!gallery) game_prefabs::Install(app);  // theme, text table and the game's prefab types
  sdl->Attach(app);
  if (!gallery) sdk::RegisterDesktopSdk(app);  // the phone SDK's desktop stand-in
  // --gallery wins when --prefab is given too, and either one leaves the game's own scenes
  // unregistered.
  if (gallery) {
    eng::gallery::Register(app.scenes());
    eng::SceneManager::LoadSceneAsync(eng::gallery::kSceneName);
  } else if (!prefabView.empty()) {
    eng::gallery::RegisterPrefabView(app.scenes(), prefabView);
    eng::SceneManager::LoadSceneAsync(eng::gallery::kPrefabViewScene);
  } else {
    start_scene::Register(app.scenes());
    main_scene::Register(app.scenes());
    find_scene::Register(app.scenes());
    puzzle_scene::Register(app.scenes());
    imagination_scene::Register(app.scenes());
    level_scenes::RegisterPlaceholders(app.scenes());
    eng::SceneManager::LoadSceneAsync(start_scene::kName);
  }
  // --script / --socket / --screenshot: the automation driver (docs/automation.md).
  eng::AutomationDriver* driver = nullptr;
  if (!script.empty() || !socketPath.empty() || !screenshot.empty()) {
    driver = app.AddSystem(std::make_unique<eng::AutomationDriver>());
    // A script that fails to load, or a socket that fails to open, ends the launch before the
    // first frame.
    if (!script.empty() && !driver->LoadScript(script)) return 1;
    if (!socketPath.empty() && !driver->Listen(socketPath)) return 1;
    if (!screenshot.empty()) {
      // The driver takes over the frame count: --frames 90 waits 90 frames before the picture;
      // without a positive count it waits 30.
      driver->Enqueue("frames " + std::to_string(frames > 0 ? frames : 30));
      driver->Enqueue("screenshot " + screenshot);
      driver->Enqueue("quit");
      // Reset so the fixed-count loop below does not return before the driver has handled its
      // queued commands.
      frames = -1;
    }
    // With a socket, more commands may still arrive while the driver is idle, so only headless
    // runs without one quit by themselves.
    driver->quitWhenIdle = options.headless && socketPath.empty();
  }
  // --frames 0 returns without a tick, while the default -1 goes on to the open-ended loops.
  if (frames >= 0) {
    for (int i = 0; i < frames && app.backend().PumpEvents(); ++i) app.Tick(1.0 / 60);
    return 0;
  }
  if (options.headless) {
    // Paced by frames, not the clock: as fast as the machine draws.
    while (!app.quitRequested() && app.backend().PumpEvents()) app.Tick(1.0 / 60);
  } else {
    app.Run();
  }
  // Exit code 2 separates failures counted by the driver from a failed start, which gives 1.
  return driver && driver->failures() > 0 ? 2 : 0;
}
