#pragma once
// The home's scene loaded in process for a game test: the UI installed, the main scene and the
// level placeholders registered for it to lead to, and its load begun.
#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"

namespace game_test {

inline eng::SceneHandle LoadMainScene(eng::App& app) {
  eng::InstallUi(app);
  main_scene::Register(app.scenes());
  level_scenes::RegisterPlaceholders(app.scenes());
  return eng::SceneManager::LoadSceneAsync(main_scene::kName);
}

}  // namespace game_test
