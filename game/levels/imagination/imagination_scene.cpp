/*
 * Builds the imagination scene in code when the scene manager asks for it. The camera comes first
 * because the level engine and the display both need it, then the engine with its item container,
 * template and lens, and last the display prefab. Camera, raycaster, lens and items share one
 * layer, which keeps drawing and taps within the level.
 */
#include "game/levels/imagination/imagination_scene.h"

#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "engine/world/camera.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/layers.h"
#include "engine/world/physics2d_raycaster.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/camera_move_out.h"
#include "game/levels/find/game_camera_move.h"
#include "game/levels/imagination/compound_game.h"
#include "game/levels/imagination/drag_move.h"
#include "game/levels/imagination/game_imagination_controller.h"
#include "game/levels/imagination/game_item.h"
#include "game/scenes/return_panel_builders.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sprite_lookup.h"

namespace imagination_scene {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;

const Color kBackdrop = Color::Rgba8(52, 60, 72);

// Gives null when no prefab set is current, so callers have to check the result.
GameObject* Prefab(const char* address, Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  return prefabs ? prefabs->Instantiate(address, parent) : nullptr;
}

eng::Camera* BuildCamera() {
  eng::Camera* cam = level_camera::Create(kBackdrop);
  GameObject* go = cam->gameObject();
  // The raycaster has its own mask beside the camera's culling mask; both must name the level
  // layer for what is drawn to be what can be tapped.
  go->AddComponent<eng::Physics2DRaycaster>()->SetEventMask(1u << kLevelLayer);
  auto* follower = go->AddComponent<CameraMoveOut>();
  // The whole height of a level's background in view; the player pans along its width.
  follower->MinimumZoom = 9;
  // The finger pans through the same follower operation as the home camera.
  CameraMoveOut::Follow(*go->AddComponent<GameCameraMove>(), *follower);
  return cam;
}

// Sizes the lens so that the clear middle of the ring, the mask and the touch circle share the
// radius kLensRadius in world units, whatever the picture's resolution.
eng::SpriteMask* BuildLens() {
  GameObject* lens = GameObject::Create("Lens");
  lens->SetLayer(kLevelLayer);
  lens->SetTag(BaseGame::kLensTag);
  lens->transform()->SetPosition({0, -1.5f, 0});
  auto* ring = lens->AddComponent<eng::SpriteRenderer>();
  ring->SetSprite(LookupSprite("Assets/ProjectRes/UI/magnifier_lens.png"));
  ring->SetSortingOrder(100);
  // The ring picture is 512 pixels across with its clear middle about 0.8 of that.
  if (const auto& s = ring->sprite()) {
    // A 512 pixel picture at 100 pixels per unit is 5.12 units across, its clear middle 4.096, so
    // k = 2.2 / 4.096, about 0.537.
    const float across = s->rect.width / s->pixelsPerUnit;
    const float k = 2 * kLensRadius / (0.8f * across);
    lens->transform()->SetLocalScale({k, k, 1});
  }
  // Mask and collider radii are local and get multiplied by the object's scale, so they are
  // divided by it here: 1.1 / 0.537 is about 2.05 locally and 1.1 in the world. Without a picture
  // the scale stays as created.
  const float scale = lens->transform()->localScale().x;
  auto* mask = lens->AddComponent<eng::SpriteMask>();
  mask->radius = kLensRadius / scale;
  auto* hit = lens->AddComponent<eng::CircleCollider2D>();
  hit->SetRadius(kLensRadius / scale);
  hit->SetIsTrigger(true);
  lens->AddComponent<DragMove>();
  // Kinematic, so the lens goes where the drag puts it and gravity does not pull it away.
  lens->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
  return mask;
}

void Build(eng::Scene&) {
  eng::Camera* cam = BuildCamera();

  GameObject* level = GameObject::Create("Level");
  auto* game = level->AddComponent<CompoundGame>();
  game->itemParent = GameObject::Create("Items", level->transform())->transform();
  game->itemTemplate = ItemTemplate();
  game->levelCamera = cam;
  game->tapLayers = 1u << kLevelLayer;
  game->cameraMoveOut = cam->GetComponent<eng::CameraFollower>();
  game->lensMask = BuildLens();

  // The display arrives inactive and wakes once it knows the level's camera.
  GameObject* canvas = Prefab(kCanvas, nullptr);
  // Without the display prefab the level's world still stands, but there is no display and no
  // error notice.
  if (!canvas) return;
  if (auto* hud = canvas->GetComponentInChildren<GameImaginationController>(true))
    hud->mainCamera = cam;
  // The notice a level shows when its pictures or its advert fail, ready over everything.
  return_panel_builders::BuildNetworkErrorPanel(canvas->transform());
  // Last, so the camera reference and the notice are in place before the display wakes.
  canvas->SetActive(true);
}

}  // namespace

// A recipe rather than a finished object: each call builds a fresh item under the given parent,
// with the layer and tag already set and its renderer linked.
ObjectTemplate ItemTemplate() {
  return {"GameItem", [](Transform* parent) {
            GameObject* go = GameObject::Create("GameItem", parent);
            go->SetLayer(kLevelLayer);
            go->SetTag(GameItem::kTag);
            auto* item = go->AddComponent<GameItem>();
            item->spriteRenderer = go->AddComponent<eng::SpriteRenderer>();
            return go;
          }};
}

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace imagination_scene
