#pragma once
// The whole café for benchmarks: a player who owns every area and slot, and the main scene on the
// headless back end run past the start-of-game cover.
#include <memory>
#include <string>

#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/home/create_home_scence.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"

// What the software renderer holds in pre-scaled copies at the end of the last frame, megabytes.
inline double ScaledCopyMegabytes() {
  eng::FrameRenderer* r = eng::FrameRenderer::Get();
  return r ? double(r->device().stats().scaledCopyBytes) / (1024.0 * 1024.0) : 0;
}

// A data folder holding a player who owns the whole café.
inline bool SeedFurnished(const std::string& dir, std::string* error) {
  PlayerSeed seed;
  seed.dataDir = dir;
  seed.at = *eng::DateTime::FromCivil(2026, 3, 1, 9, 0, 0, 0, 8 * 60);
  seed.areas = 99;
  seed.furnish = true;
  return SeedReturningPlayer(seed, error);
}

// The main scene on the headless back end, run past the start-of-game cover.
inline std::unique_ptr<eng::App> StartHome(const std::string& dir, std::string* error) {
  eng::WindowOptions o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  auto backend = eng::SdlBackend::Create(o);
  if (!backend) {
    *error = "no headless back end";
    return nullptr;
  }
  auto app = std::make_unique<eng::App>(std::move(backend));
  std::string flag = "--data-dir=" + dir;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  if (!StartGamePlatform(*app, 2, argv, error)) return nullptr;
  eng::InstallUi(*app);
  start_scene::Register(app->scenes());
  main_scene::Register(app->scenes());
  level_scenes::RegisterPlaceholders(app->scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
  for (int i = 0; i < 600 && !(GameDataManager::Instance && GameDataManager::Instance->isFinish);
       ++i)
    app->Tick(1.0 / 60);
  if (!CreateHomeScence::Instance || CreateHomeScence::Instance->HomeObjectDic.empty()) {
    *error = "the home did not come up";
    return nullptr;
  }
  for (int i = 0; i < 180; ++i) app->Tick(1.0 / 60);  // past the start-of-game cover
  return app;
}
