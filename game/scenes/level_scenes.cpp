#include "game/scenes/level_scenes.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "game/base/click_binding.h"
#include "game/base/scene_names.h"
#include "game/scenes/return_panel_builders.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/panel_manager.h"

namespace level_scenes {

namespace {

using namespace ui_builder;

void Build(eng::Scene&) {
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<eng::Camera>()->SetBackgroundColor(eng::Color::Rgba8(60, 70, 90));

  eng::GameObject* canvas = Canvas("LevelCanvas", 5);
  Label(Rect("Notice", canvas->transform(), {0.5f, 0.5f}, {900, 200}), "关卡准备中", 64,
        eng::Color::White());
  eng::GameObject* back = Rect("Back", canvas->transform(), {0.5f, 0}, {360, 120}, {0, 240});
  Image(back, eng::Color::Rgba8(246, 205, 97));
  Label(Rect("Label", back->transform(), {0.5f, 0.5f}, {360, 120}), "返回", 48,
        eng::Color::Rgba8(70, 52, 40));
  BindClick(back, [] {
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
