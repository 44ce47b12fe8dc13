#include <cstring>
#include <string>

#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"

int main(int argc, char** argv) {
  eng::WindowOptions options;
  int frames = -1;  // --frames N: run N frames and quit (smoke runs)
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--software"))
      options.software = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::stoi(argv[++i]);
  }
  auto backend = eng::SdlBackend::Create(options);
  if (!backend) return 1;
  eng::App app(std::move(backend));
  std::string error;
  if (!eng::PlatformServices::Start(app, argc, argv, &error)) {
    eng::LogError(error);
    return 1;
  }
  eng::InstallUi(app);
  start_scene::Register(app.scenes());
  main_scene::Register(app.scenes());
  level_scenes::RegisterPlaceholders(app.scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
  if (frames >= 0) {
    for (int i = 0; i < frames && app.backend().PumpEvents(); ++i) app.Tick(1.0 / 60);
    return 0;
  }
  app.Run();
  return 0;
}
