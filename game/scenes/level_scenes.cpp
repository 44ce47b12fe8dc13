#include "game/scenes/level_scenes.h"

#include "engine/prefab/prefabs.h"
#include "game/base/click_binding.h"
#include "game/base/scene_names.h"
#include "game/levels/level_camera.h"
#include "game/scenes/return_panel_builders.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"

namespace level_scenes {

namespace {

// A level kind not built yet: its notice and a way back.
constexpr const char* kPlaceholder = "Prefabs/Levels/Placeholder";

void Build(eng::Scene&) {
  level_camera::Create(eng::Color::Rgba8(60, 70, 90));

  eng::Prefabs* prefabs = game_prefabs::Current();
  eng::GameObject* canvas = prefabs ? prefabs->Instantiate(kPlaceholder, nullptr) : nullptr;
  if (!canvas) return;
  eng::Transform* back = canvas->transform()->Find("Back");
  BindClick(back ? back->gameObject() : nullptr, [] {
    if (auto* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive(nullptr, true);
  });
  // The notice a level opens when its pictures or its advert fail, ready over everything.
  return_panel_builders::BuildNetworkErrorPanel(canvas->transform());
}

}  // namespace

void RegisterPlaceholders(eng::SceneManager& scenes) {
  for (const char* name : {scene_names::kFindScene, scene_names::kFindBigScene,
                           scene_names::kPuzzleScene, scene_names::kImaginationScene}) {
    std::string address = eng::SceneManager::AddressOf(name);
    if (!scenes.IsRegistered(address)) scenes.Register(address, Build);
  }
}

}  // namespace level_scenes
