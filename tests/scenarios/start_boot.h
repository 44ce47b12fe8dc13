#pragma once
// The game started in process the way the binary starts it: the start scene, with the main scene
// and the level placeholders registered for it to lead to.
#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"

namespace scenario {

enum class Window { Default, Phone };

inline void BootFromStartScene(eng::App& app, Window window = Window::Default) {
  eng::InstallUi(app);
  if (window == Window::Phone)
    app.GetSystem<eng::Screen>()->Set(1080, 1920, 96);  // a phone held upright
  start_scene::Register(app.scenes());
  main_scene::Register(app.scenes());
  level_scenes::RegisterPlaceholders(app.scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
}

}  // namespace scenario
