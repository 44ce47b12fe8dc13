#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/physics2d_raycaster.h"
#include "engine/world/sorting_group.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

TEST(Physics2DRaycaster, HitsSortTopMostFirstThroughTheEventOrderingGroupsIncluded) {
  Harness h;
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetRect({0, 0, 0.5f, 1});  // left half of the screen only
  auto* caster = camGo->AddComponent<Physics2DRaycaster>();
  EXPECT_EQ(caster->eventCamera(), cam);

  auto sprite = SolidSprite(100, 100);
  // A customer (sorting group at order 10) whose body has a low order of its own, in front of a
  // counter at order 5; a lamp in the same layer at order 20 but on a layer the caster ignores.
  GameObject* npc = GameObject::Create("npc");
  npc->AddComponent<SortingGroup>()->SetSortingOrder(10);
  GameObject* body = SpriteObject("body", sprite, {0, 0, 0}, -100, npc->transform());
  body->AddComponent<BoxCollider2D>();
  GameObject* counter = SpriteObject("counter", sprite, {0.1f, 0, 0}, 5);
  counter->AddComponent<BoxCollider2D>();
  GameObject* lamp = SpriteObject("lamp", sprite, {0, 0.1f, 0}, 20);
  lamp->AddComponent<BoxCollider2D>();
  lamp->SetLayer(9);
  caster->SetEventMask(kAllLayers & ~(1u << 9));

  Vec2 screen = cam->WorldToScreenPoint({0.05f, 0.05f, 0}).xy();
  std::vector<RaycastResult> results;
  caster->Raycast(screen, results);
  ASSERT_EQ(results.size(), 2u);
  std::stable_sort(results.begin(), results.end(), RaycastBefore);
  EXPECT_EQ(results[0].gameObject, body);
  EXPECT_EQ(results[0].sortingOrder, 10);  // the group's order, as it sorts against the counter
  EXPECT_EQ(results[1].gameObject, counter);
  EXPECT_EQ(results[0].module, caster);
  EXPECT_NEAR(results[0].distance, 10, 1e-4);
  EXPECT_NEAR(results[1].worldPosition.x, 0.05f, 1e-3);

  // The camera's culling mask limits it too, and nothing is hit outside its viewport.
  cam->SetCullingMask(kAllLayers & ~1u);
  results.clear();
  caster->Raycast(screen, results);
  EXPECT_TRUE(results.empty());
  cam->SetCullingMask(kAllLayers);
  results.clear();
  caster->Raycast({screen.x + cam->pixelRect().width, screen.y}, results);
  EXPECT_TRUE(results.empty());
}

}  // namespace
