#include "game/levels/imagination/imagination_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/prefab/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/layers.h"
#include "engine/world/physics2d_raycaster.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/camera_move_out.h"
#include "game/levels/find/game_camera_move.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/imagination/bottom_ui_controller.h"
#include "game/levels/imagination/compound_game.h"
#include "game/levels/imagination/drag_move.h"
#include "game/levels/imagination/game_imagination_controller.h"
#include "game/levels/imagination/game_item.h"
#include "game/scenes/return_panel_builders.h"
#include "game/scenes/ui_builder.h"
#include "game/timers/count_down.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sound_component.h"
#include "game/ui/sprite_lookup.h"

namespace imagination_scene {

namespace {

using namespace ui_builder;
using eng::Color;
using eng::GameObject;
using eng::Transform;

const Color kBackdrop = Color::Rgba8(52, 60, 72);
const Color kCream = Color::Rgba8(255, 244, 222);
const Color kBar = Color::Rgba8(30, 40, 36, 150);

eng::UiImage* UiSprite(GameObject* go, const std::string& name) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetSprite(LookupSprite("Assets/ProjectRes/UI/" + name + ".png"));
  return image;
}

eng::Button* MakeButton(GameObject* go) {
  auto* b = go->AddComponent<eng::Button>();
  if (auto* image = go->GetComponent<eng::UiImage>()) b->SetTargetGraphic(image);
  go->AddComponent<SoundComponent>();
  return b;
}

GameObject* Prefab(const char* address, Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  return prefabs ? prefabs->Instantiate(address, parent) : nullptr;
}

eng::Camera* BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = go->AddComponent<eng::Camera>();
  cam->SetBackgroundColor(kBackdrop);
  cam->SetCullingMask(1u << kLevelLayer);
  go->AddComponent<eng::Physics2DRaycaster>()->SetEventMask(1u << kLevelLayer);
  auto* follower = go->AddComponent<CameraMoveOut>();
  // The whole height of a level's background in view; the player pans along its width.
  follower->MinimumZoom = 9;
  // The finger pans through the same follower operation as the home camera.
  CameraMoveOut::Follow(*go->AddComponent<GameCameraMove>(), *follower);
  return cam;
}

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
    const float across = s->rect.width / s->pixelsPerUnit;
    const float k = 2 * kLensRadius / (0.8f * across);
    lens->transform()->SetLocalScale({k, k, 1});
  }
  const float scale = lens->transform()->localScale().x;
  auto* mask = lens->AddComponent<eng::SpriteMask>();
  mask->radius = kLensRadius / scale;
  auto* hit = lens->AddComponent<eng::CircleCollider2D>();
  hit->SetRadius(kLensRadius / scale);
  hit->SetIsTrigger(true);
  lens->AddComponent<DragMove>();
  lens->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
  return mask;
}

void BuildTopBar(Transform* view, GameImaginationController* hud) {
  GameObject* exit = Rect("Exit", view, {0, 1}, {124, 124}, {36, -36});
  UiSprite(exit, "icon_home");
  auto* bottom = exit->AddComponent<BottomUIController>();
  MakeButton(exit)->onClick.Add(bottom, eng::WeakBind(bottom, &BottomUIController::OnClickExit));

  GameObject* timer = Rect("Timer", view, {0.5f, 1}, {300, 104}, {0, -46});
  Image(timer, kBar)->SetRaycastTarget(false);
  UiSprite(Rect("Icon", timer->transform(), {0, 0.5f}, {84, 84}, {16, 0}), "icon_timer")
      ->SetRaycastTarget(false);
  auto* time = Label(
      Rect("Time", timer->transform(), {0.5f, 0.5f}, {190, 100}, {50, 0}),
      CountDown::FormatTime(eng::TimeSpan::FromSeconds(GameImaginationController::kLevelSeconds)),
      60, kCream);
  auto* countDown = timer->AddComponent<CountDown>();
  countDown->countDown_text.emplace_back(time);
  hud->countDown = countDown;

  GameObject* hint = Rect("Hint", view, {1, 1}, {140, 140}, {-30, -28});
  UiSprite(hint, "magnifier");
  hud->PropButton = MakeButton(hint);
  GameObject* ad = Rect("AdIcon", hint->transform(), {1, 0}, {80, 60}, {-6, 4});
  UiSprite(ad, "badge_ad")->SetRaycastTarget(false);
  hud->hintAd = ad;
  GameObject* tips = Rect("TipsUseProp", hint->transform(), {0, 0.5f}, {230, 72}, {-244, 0});
  Image(tips, Color::Rgba8(255, 214, 102));
  Label(Fill("Label", tips->transform()), "看看提示 →", 28, Color::Rgba8(92, 58, 33));
  hud->TipsUseProp = eng::RectOf(tips);

  GameObject* caption = Rect("Caption", view, {0.5f, 1}, {1000, 80}, {0, -170});
  Image(caption, kBar)->SetRaycastTarget(false);
  hud->target_text = Label(Fill("Text", caption->transform()), "", 44, kCream);
}

void BuildStrip(Transform* view, GameImaginationController* hud) {
  GameObject* strip = Rect("TargetStrip", view, {0.5f, 0}, {1080, 230}, {0, 20});
  Image(strip, kBar)->SetRaycastTarget(false);
  GameObject* content = Rect("Content", strip->transform(), {0.5f, 0.5f}, {1040, 200});
  hud->viewContent = eng::RectOf(content);
  hud->taskItem = {"TargetCell", [](Transform* parent) {
                     GameObject* cell = Prefab("Prefabs/Find/TargetCell", parent);
                     if (!cell) {
                       cell = Rect("TargetCell", parent, {0, 0.5f}, {182, 182});
                       cell->AddComponent<TopScrapItem>();
                     }
                     return cell;
                   }};
  hud->flySpace = eng::RectOf(view);
}

void Build(eng::Scene&) {
  eng::LayerMask::SetLayerName(kLevelLayer, kLevelLayerName);
  eng::Camera* cam = BuildCamera();

  GameObject* level = GameObject::Create("Level");
  auto* game = level->AddComponent<CompoundGame>();
  game->itemParent = GameObject::Create("Items", level->transform())->transform();
  game->itemTemplate = ItemTemplate();
  game->levelCamera = cam;
  game->tapLayers = 1u << kLevelLayer;
  game->cameraMoveOut = cam->GetComponent<eng::CameraFollower>();
  game->lensMask = BuildLens();

  GameObject* canvas = Canvas("ImaginationUI", 5);
  GameObject* view = Fill("GameView", canvas->transform());
  auto* hud = view->AddComponent<GameImaginationController>();
  hud->mainCamera = cam;
  BuildTopBar(view->transform(), hud);
  BuildStrip(view->transform(), hud);
  if (GameObject* panel = Prefab("Prefabs/Find/GameTipsPanel", canvas->transform())) {
    panel->SetActive(false);
    hud->tipsPanel = panel->GetComponent<GameTipsPanel>();
  }
  // The notice a level shows when its pictures or its advert fail, ready over everything.
  return_panel_builders::BuildNetworkErrorPanel(canvas->transform());
}

}  // namespace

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
