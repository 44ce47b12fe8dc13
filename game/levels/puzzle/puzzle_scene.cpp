#include "game/levels/puzzle/puzzle_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefab/prefabs.h"
#include "game/levels/level_camera.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/scenes/return_panel_builders.h"
#include "game/ui/game_prefabs.h"

namespace puzzle_scene {

namespace {

const eng::Color kTable = eng::Color::Rgba8(64, 92, 84);

void Build(eng::Scene&) {
  level_camera::Create(kTable);

  // The canvas arrives inactive and wakes once the level view knows its loader.
  eng::Prefabs* prefabs = game_prefabs::Current();
  eng::GameObject* canvas = prefabs ? prefabs->Instantiate(kCanvas, nullptr) : nullptr;
  // The notice a level shows when its pictures or its advert fail, ready over everything.
  if (canvas) return_panel_builders::BuildNetworkErrorPanel(canvas->transform());

  auto* loader =
      eng::GameObject::Create("LoadPuzzleLevelData")->AddComponent<LoadPuzzleLevelData>();
  if (!canvas) return;
  if (auto* controller = canvas->GetComponentInChildren<GamePuzzelController>(true))
    controller->loadPuzzleLevel = loader;
  canvas->SetActive(true);
}

}  // namespace

ObjectTemplate PieceTemplate() {
  return game_prefabs::Template(kPiece);
}

ObjectTemplate OverlayTemplate() {
  return game_prefabs::Template(kOverlay);
}

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace puzzle_scene
