#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/layers.h"
#include "engine/world/physics2d.h"
#include "engine/world/render_order.h"
#include "engine/world/sorting_group.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

std::vector<std::string> Names(const std::vector<Renderer2D*>& list) {
  std::vector<std::string> out;
  for (auto* r : list) out.push_back(r->name());
  return out;
}

Camera* MainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  return go->AddComponent<Camera>();
}

TEST(DrawOrder, LayersThenOrderThenDepthWithGroupsSortingAsOneUnit) {
  Harness h;
  SortingLayer::SetLayers({"Front"});  // "Default" always exists
  EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Front"}));
  SortingLayer::SetLayers({"Background", "Default", "Front"});
  Camera* cam = MainCamera();
  auto sprite = SolidSprite(100, 100);

  SpriteObject("floor", sprite, {0, 0, 0}, 50);
  SpriteObject("front", sprite, {0, 0, 0}, -5)
      ->GetComponent<SpriteRenderer>()
      ->SetSortingLayerName("Front");
  SpriteObject("far", sprite, {0, 0, 5}, 3);
  SpriteObject("near", sprite, {0, 0, -1}, 3);
  SpriteObject("later", sprite, {0, 0, -1}, 3);  // same as "near": creation order decides
  SpriteObject("bg", sprite, {0, 0, 0}, 99)
      ->GetComponent<SpriteRenderer>()
      ->SetSortingLayerName("Background");
  SpriteObject("unknown layer", sprite, {0, 0, 0}, 60)
      ->GetComponent<SpriteRenderer>()
      ->SetSortingLayerName("Nope");

  // An NPC: a group at order 10 whose parts sort among themselves, whatever their own orders.
  GameObject* npc = GameObject::Create("npc");
  auto* group = npc->AddComponent<SortingGroup>();
  group->SetSortingOrder(10);
  SpriteObject("npc hat", sprite, {0, 0, 0}, 2, npc->transform());
  SpriteObject("npc body", sprite, {0, 0, 0}, -100, npc->transform());
  SpriteObject("npc face", sprite, {0, 0, 0}, 1, npc->transform())
      ->GetComponent<SpriteRenderer>()
      ->SetSortingLayerName("Front");  // still inside the group

  EXPECT_EQ(Names(GatherVisibleRenderers(*cam)),
            (std::vector<std::string>{"bg", "far", "near", "later", "npc body", "npc hat",
                                      "npc face", "floor", "unknown layer", "front"}));

  // Moving the group (as a doorway trigger does) moves all its parts together.
  group->SetSortingOrder(55);
  auto order = Names(GatherVisibleRenderers(*cam));
  EXPECT_EQ(std::vector<std::string>(order.begin() + 4, order.begin() + 8),
            (std::vector<std::string>{"floor", "npc body", "npc hat", "npc face"}));
  group->SetEnabled(false);  // parts sort on their own again
  order = Names(GatherVisibleRenderers(*cam));
  EXPECT_EQ(order.front(), "bg");
  EXPECT_EQ(order[1], "npc body");
  EXPECT_EQ(order.back(), "npc face");
}

TEST(DrawOrder, CullsByLayerMaskAndView) {
  Harness h;
  Camera* cam = MainCamera();  // 1080 x 1920 screen, size 5: sees x in [-2.8125, 2.8125]
  auto sprite = SolidSprite(100, 100);
  SpriteObject("in", sprite, {0, 0, 0});
  SpriteObject("edge", sprite, {3.2f, 0, 0});  // half a unit wide: just reaches into view
  SpriteObject("out", sprite, {3.4f, 0, 0});
  SpriteObject("ui", sprite, {0, 0, 0})->SetLayer(5);
  SpriteObject("off", sprite, {0, 0, 0})->SetActive(false);
  EXPECT_EQ(Names(GatherVisibleRenderers(*cam)), (std::vector<std::string>{"in", "edge", "ui"}));
  cam->SetCullingMask(kAllLayers & ~(1u << 5));
  EXPECT_EQ(Names(GatherVisibleRenderers(*cam)), (std::vector<std::string>{"in", "edge"}));
  std::vector<WorldQuad> quads;
  GatherWorldQuads(*cam, quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[1].position[0].x, 2.7f, 1e-5);  // bottom-left corner of "edge"
  EXPECT_NEAR(quads[1].position[2].y, 0.5f, 1e-5);
}

TEST(SpriteRenderer, QuadFollowsPivotFlipsAndTextureRect) {
  Harness h;
  auto sprite = SolidSprite(40, 20, 10);  // 4 x 2 units
  sprite->rect = {10, 0, 20, 10};         // right half... of the top half: 2 x 1 units
  sprite->pivot = {0, 0};
  GameObject* go = SpriteObject("s", sprite, {1, 1, 0});
  auto* sr = go->GetComponent<SpriteRenderer>();
  std::vector<WorldQuad> q;
  sr->AppendQuads(q);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].position[0], (Vec2{1, 1}));
  EXPECT_EQ(q[0].position[2], (Vec2{3, 2}));
  EXPECT_EQ(q[0].uv[0], (Vec2{0.25f, 0.5f}));  // bottom-left of the rect: lower row in the image
  EXPECT_EQ(q[0].uv[2], (Vec2{0.75f, 0.0f}));
  EXPECT_EQ(sr->bounds(), (Rect{1, 1, 2, 1}));
  // A flip mirrors about the pivot and swaps the texture coordinates.
  sr->SetFlipX(true);
  q.clear();
  sr->AppendQuads(q);
  EXPECT_EQ(q[0].position[0], (Vec2{-1, 1}));
  EXPECT_EQ(q[0].uv[0], (Vec2{0.75f, 0.5f}));
  EXPECT_EQ(sr->bounds(), (Rect{-1, 1, 2, 1}));
  EXPECT_TRUE(sr->ContainsWorldPoint({-0.5f, 1.5f}));
  EXPECT_FALSE(sr->ContainsWorldPoint({1.5f, 1.5f}));
}

TEST(Physics2D, CameraRayPicksTheTopMostSpriteFirst) {
  Harness h;
  Camera* cam = MainCamera();
  auto sprite = SolidSprite(100, 100);
  auto withBox = [](GameObject* go) {
    go->AddComponent<BoxCollider2D>();
    return go;
  };
  GameObject* table = withBox(SpriteObject("table", sprite, {0, 0, 0}, 4));
  GameObject* food = withBox(SpriteObject("food", sprite, {0.2f, 0, 0}, 6));
  GameObject* chair = withBox(SpriteObject("chair", sprite, {0, 0.3f, 0}, 5));
  GameObject* bare = GameObject::Create("bare");  // a collider with nothing drawn
  withBox(bare);
  GameObject* behind = withBox(SpriteObject("behind camera", sprite, {0, 0, -20}, 100));

  Ray ray = cam->ScreenPointToRay(Vec2(cam->WorldToScreenPoint({0.1f, 0.1f, 0}).xy()));
  auto hits = Physics2D::GetRayIntersectionAll(ray);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider->gameObject(), food);
  EXPECT_EQ(hits[1].collider->gameObject(), chair);
  EXPECT_EQ(hits[2].collider->gameObject(), table);
  EXPECT_EQ(hits[3].collider->gameObject(), bare);
  EXPECT_NEAR(hits[0].point.x, 0.1f, 1e-4);

  // Sorting, not z or creation order, decides: the chair moved above the food wins.
  chair->GetComponent<SpriteRenderer>()->SetSortingOrder(7);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).collider->gameObject(), chair);
  // OverlapPoint, by contrast, orders by z only.
  food->transform()->SetPosition({0.2f, 0, -1});
  auto under = Physics2D::OverlapPointAll({0.1f, 0.1f});
  ASSERT_EQ(under.size(), 5u);
  EXPECT_EQ(under[0]->gameObject(), behind);
  EXPECT_EQ(under[1]->gameObject(), food);
  // A ray that stops short of z = 0 reaches only what lies nearer.
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(ray, 9.5f).size(), 1u);
}

}  // namespace
