#include "game/levels/find/find_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefab/prefabs.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/level_camera.h"
#include "game/ui/game_prefabs.h"

namespace find_scene {

namespace {

const eng::Color kWood = eng::Color::Rgba8(74, 52, 38);

void Build(eng::Scene&) {
  level_camera::Create(kWood);

  // The canvas arrives inactive and wakes after the loader, which the level view asks for.
  eng::Prefabs* prefabs = game_prefabs::Current();
  eng::GameObject* canvas = prefabs ? prefabs->Instantiate(kCanvas, nullptr) : nullptr;
  eng::GameObject::Create("LoadLevelData")->AddComponent<LoadLevelData>();
  if (canvas) canvas->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace find_scene
