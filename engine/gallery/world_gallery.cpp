// The gallery's world page: the pieces a café world is made of, in one small room — floor tiles,
// a locked corner greyed out with its price in world text, chairs facing both ways by flipping,
// waiting rings at three fills, a speech bubble, and a walker crossing the room on a scanned grid.
#include <string>

#include "engine/core/game_object.h"
#include "engine/gallery/gallery.h"
#include "engine/gallery/shapes.h"
#include "engine/path/path_graphs.h"
#include "engine/path/path_mover.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/hierarchy_tint.h"
#include "engine/world/layers.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"

namespace eng::gallery {

namespace {

constexpr int kFurnitureLayer = 8;

SpriteRenderer* Piece(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite,
                      Vec2 pos, Vec2 scale, Color color, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  go->transform()->SetLocalScale({scale.x, scale.y, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  r->SetColor(color);
  r->SetSortingOrder(order);
  return r;
}

WorldText* Words(const std::string& name, Transform* parent, const std::string& s, Vec2 pos,
                 float size, Color color, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  auto* t = go->AddComponent<WorldText>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetSortingOrder(order);
  return t;
}

// A chair: the seat, and its back as a child piece drawn just above it.
GameObject* Chair(const std::string& name, Transform* parent, std::shared_ptr<Sprite> rounded,
                  Vec2 pos, bool facingLeft) {
  SpriteRenderer* seat =
      Piece(name, parent, rounded, pos, {1.1f, 0.5f}, Color::Rgba8(176, 118, 72), 10);
  SpriteRenderer* back = Piece(name + "Back", seat->transform(), rounded, {-0.35f, 0.7f},
                               {0.35f, 2.4f}, Color::Rgba8(150, 96, 58), 11);
  seat->SetFlipX(facingLeft);
  back->SetFlipX(facingLeft);
  if (facingLeft) back->transform()->SetLocalPosition({0.35f, 0.7f, 0});
  return seat->gameObject();
}

void Build(Scene&) {
  std::shared_ptr<Sprite> rounded = RoundedRectSprite(96, 24), circle = CircleSprite(160);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(5);
  cam->SetBackgroundColor(Color::Rgba8(238, 232, 214));
  if (FrameRenderer* r = FrameRenderer::Get()) r->clearColor = Color::Rgba8(238, 232, 214);
  LayerMask::SetLayerName(kFurnitureLayer, "Furniture");

  // The room: a checked floor that is also the walking ground.
  GameObject* room = GameObject::Create("Room");
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) {
      bool light = (x + y) % 2 == 0;
      Piece("Tile", room->transform(), rounded, {-2.4f + x * 1.2f, -3.3f + y * 1.2f},
            {1.22f, 1.22f}, light ? Color::Rgba8(222, 196, 160) : Color::Rgba8(206, 178, 140), 0);
    }
  GameObject* floor = GameObject::Create("Ground", room->transform());
  floor->transform()->SetLocalPosition({0, -0.3f, 0});
  floor->AddComponent<BoxCollider2D>()->SetSize({6, 7.2f});

  // A table with a chair on either side, the right one mirrored.
  SpriteRenderer* table = Piece("Table", room->transform(), circle, {0, -1.4f}, {1.1f, 0.8f},
                                Color::Rgba8(120, 84, 56), 9);
  table->gameObject()->SetLayer(kFurnitureLayer);
  table->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1.3f, 1.0f});
  Chair("ChairLeft", room->transform(), rounded, {-1.5f, -1.4f}, false);
  Chair("ChairRight", room->transform(), rounded, {1.5f, -1.4f}, true);

  // A locked corner: its furniture greyed out as one tree, its price on the lock marker.
  GameObject* corner = GameObject::Create("LockedCorner", room->transform());
  corner->transform()->SetLocalPosition({-1.2f, 1.6f, 0});
  Piece("Sofa", corner->transform(), rounded, {0, 0}, {2.2f, 0.9f}, Color::Rgba8(96, 150, 110), 9);
  Piece("Cushion", corner->transform(), circle, {-0.4f, 0.2f}, {0.3f, 0.3f},
        Color::Rgba8(240, 176, 64), 10);
  SetHierarchyColor(*corner, {0.3608f, 0.3608f, 0.3608f, 1});
  Piece("LockMarker", room->transform(), circle, {-1.2f, 2.6f}, {0.55f, 0.55f},
        Color::Rgba8(255, 252, 244), 20);
  Words("Price", room->transform(), "x<color=#E0A020>120</color>", {-1.2f, 2.6f}, 0.3f,
        Color::Rgba8(52, 58, 52), 21);

  // Waiting rings: full, two thirds and a sixth left.
  const float fills[3] = {1.0f, 0.66f, 0.17f};
  const Color ringColours[3] = {Color::Rgba8(86, 170, 92), Color::Rgba8(240, 176, 64),
                                Color::Rgba8(214, 72, 60)};
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer* ring = Piece("WaitRing" + std::to_string(i), room->transform(), circle,
                                 {0.9f + i * 0.75f, 1.7f}, {0.4f, 0.4f}, ringColours[i], 30);
    ring->SetRadialFill(fills[i]);
  }

  // A speech bubble over a guest at the door.
  SpriteRenderer* guest = Piece("Guest", room->transform(), circle, {1.7f, -3.0f}, {0.6f, 0.6f},
                                Color::Rgba8(90, 120, 190), 12);
  guest->gameObject()->AddComponent<PathMover>()->speed = 0.8f;
  GameObject* bubbleGo = GameObject::Create("Bubble", room->transform());
  bubbleGo->transform()->SetLocalPosition({1.0f, -2.0f, 0});
  Piece("Background", bubbleGo->transform(), rounded, {0, 0}, {1, 0.5f},
        Color::Rgba8(255, 252, 244), 40);
  WorldText* line =
      Words("Line", bubbleGo->transform(), "", {0, 0}, 0.26f, Color::Rgba8(52, 58, 52), 41);
  line->SetWrapWidth(2.6f);
  auto* bubble = bubbleGo->AddComponent<SpeechBubble>();
  bubble->Show("今天的咖啡真香！");

  // The walking grid over the floor, and the guest sent to the far corner around the table.
  GridGraphSettings s;
  s.name = "floor";
  s.origin = {-3.2f, -4.2f};
  s.width = 32;
  s.height = 36;
  s.nodeSize = 0.2f;
  s.obstacleLayers = {"Furniture"};
  PathGraphs::Get()->AddGridGraph(s);
  PathGraphs::Get()->ScanAll();
  guest->GetComponent<PathMover>()->SetDestination({-2.0f, -0.4f, 0});

  // Back to the widget page.
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<GraphicRaycaster>();
  GameObject* bar = GameObject::CreateWith<RectTransform>("TitleBar", canvasGo->transform());
  RectOf(bar)->SetAnchors({0, 1}, {1, 1});
  RectOf(bar)->SetPivot({0.5f, 1});
  RectOf(bar)->SetSizeDelta({0, 130});
  bar->AddComponent<UiImage>()->SetColor(Color::Rgba8(52, 96, 60));
  GameObject* title = GameObject::CreateWith<RectTransform>("Title", bar->transform());
  RectOf(title)->Stretch();
  auto* t = title->AddComponent<Text>();
  t->SetText("世界 · 文字 · 着色 · 镜像 · 等待圈 · 气泡");
  t->SetFontSize(48);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetColor(Color::White());
  GameObject* back = GameObject::CreateWith<RectTransform>("Back", bar->transform());
  RectOf(back)->SetAnchors({0, 0.5f}, {0, 0.5f});
  RectOf(back)->SetPivot({0, 0.5f});
  RectOf(back)->SetSizeDelta({110, 90});
  RectOf(back)->SetAnchoredPosition({16, 0});
  auto* backImage = back->AddComponent<UiImage>();
  backImage->SetColor(Color::Rgba8(86, 138, 92));
  back->AddComponent<Button>()->onClick.Add([] { SceneManager::LoadSceneAsync(kSceneName); });
  GameObject* backLabel = GameObject::CreateWith<RectTransform>("Label", back->transform());
  RectOf(backLabel)->Stretch();
  auto* bl = backLabel->AddComponent<Text>();
  bl->SetText("返回");
  bl->SetFontSize(40);
  bl->SetAlignment(TextAnchor::MiddleCenter);
  bl->SetColor(Color::White());
  bl->SetRaycastTarget(false);
}

}  // namespace

void RegisterWorldPage(SceneManager& scenes) {
  scenes.Register(SceneManager::AddressOf(kWorldSceneName), Build);
}

}  // namespace eng::gallery
