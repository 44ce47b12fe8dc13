// Walkers on a grid: they get where they are sent at their speed, stop at the closest point when
// the goal is walled off, freeze, teleport, and take a new way when the grid is rescanned.
#include "engine/path/path_mover.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/path/path_graphs.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/layers.h"
#include "path_fixtures.h"

using namespace eng;

namespace {

using eng::testing::Box;
using eng::testing::kFurnitureLayer;

// A 10 x 4 floor with quarter-unit nodes.
struct Hall {
  Hall() {
    LayerMask::SetLayerName(kFurnitureLayer, "Furniture");
    Box("Floor", {5, 2}, {10, 4}, 0);
    GridGraphSettings s;
    s.name = "floor";
    s.width = 40;
    s.height = 16;
    s.obstacleLayers = {"Furniture"};
    graph = &PathGraphs::Get()->AddGridGraph(s);
    graph->Scan();
  }
  PathMover* Walker(Vec3 at, float speed = 2) {
    GameObject* go = GameObject::Create("Customer");
    go->transform()->SetPosition(at);
    auto* m = go->AddComponent<PathMover>();
    m->speed = speed;
    return m;
  }
  GridGraph* graph;
};

TEST(PathMover, WalksToTheDestinationAtItsSpeedAndArrivesWithNothingLeft) {
  Harness h;
  Hall hall;
  PathMover* m = hall.Walker({1, 1, -0.5f});
  m->SetDestination({7, 1.2f, 3});
  EXPECT_NEAR(m->remainingDistance(), Vec2::Distance({1, 1}, {7, 1.2f}), 1e-3);
  EXPECT_FALSE(m->reachedEndOfPath());
  h.Advance(1.0);
  Vec3 p = m->transform()->position();
  EXPECT_NEAR(Vec2::Distance({1, 1}, p.xy()), 2, 0.1);  // two units in a second
  EXPECT_FLOAT_EQ(p.z, -0.5f);                          // its depth stays
  EXPECT_NEAR(m->remainingDistance(), Vec2::Distance({1, 1}, {7, 1.2f}) - 2, 0.1);
  EXPECT_NEAR(m->velocity().Length(), 2, 1e-3);
  h.Advance(3.5);
  EXPECT_TRUE(m->reachedEndOfPath());
  EXPECT_TRUE(m->reachedDestination());
  EXPECT_EQ(m->remainingDistance(), 0.0f);  // exactly: arrival checks compare with 0
  EXPECT_EQ(m->transform()->position().xy(), (Vec2{7, 1.2f}));
  EXPECT_EQ(m->velocity(), Vec2{});
}

TEST(PathMover, AnUnreachableGoalEndsAtTheClosestPointAndCountsAsArrived) {
  Harness h;
  Hall hall;
  // A wall across the hall: the far half is shut off.
  Box("Wall", {5, 2}, {0.5f, 4}, kFurnitureLayer);
  hall.graph->Scan();
  PathMover* m = hall.Walker({1, 2, 0});
  LogCapture log;
  m->SetDestination({8, 2, 0});
  EXPECT_FALSE(m->destinationReachable());
  h.Advance(4);
  EXPECT_TRUE(m->reachedEndOfPath());
  EXPECT_FALSE(m->reachedDestination());
  EXPECT_EQ(m->remainingDistance(), 0.0f);
  EXPECT_NEAR(m->transform()->position().x, 4.625f, 1e-4);  // the last node before the wall
  EXPECT_NEAR(m->transform()->position().y, 2.125f, 0.26f);
  // Asked again and again (as a state's update would), it stays put and says so once.
  for (int i = 0; i < 5; ++i) {
    m->SetDestination({8, 2, 0});
    h.Step();
  }
  EXPECT_TRUE(m->reachedEndOfPath());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("(8.00, 2.00) cannot be reached"));
}

TEST(PathMover, CanMoveFreezesTeleportPlacesAndARescanGivesANewWay) {
  Harness h;
  Hall hall;
  PathMover* m = hall.Walker({1, 2, 0});
  m->SetDestination({9, 2, 0});
  m->SetCanMove(false);
  h.Advance(1);
  EXPECT_EQ(m->transform()->position().xy(), (Vec2{1, 2}));  // seated: stays
  EXPECT_FALSE(m->reachedEndOfPath());
  m->SetCanMove(true);
  h.Advance(1);
  EXPECT_NEAR(m->transform()->position().x, 3, 0.05);

  // A table lands in its way; after the rescan it walks around, never through it.
  Box("Table", {5, 2}, {1, 1}, kFurnitureLayer);
  const uint32_t before = hall.graph->version();
  PathGraphs::Get()->ScanAll();
  ASSERT_GT(hall.graph->version(), before);
  bool inside = false;
  for (int i = 0; i < 300 && !m->reachedEndOfPath(); ++i) {
    h.Step();
    Vec2 p = m->transform()->position().xy();
    inside |= p.x > 4.5f && p.x < 5.5f && p.y > 1.5f && p.y < 2.5f;
  }
  EXPECT_FALSE(inside);
  EXPECT_TRUE(m->reachedDestination());

  // Teleport: at once, no walking; a new destination plans from there.
  m->Teleport({2, 3, 0});
  EXPECT_EQ(m->transform()->position().xy(), (Vec2{2, 3}));
  EXPECT_FALSE(m->reachedEndOfPath());  // it still has its destination to go to
  m->SetDestination({2, 1, 0});
  h.Advance(1.5);
  EXPECT_TRUE(m->reachedDestination());
  EXPECT_EQ(m->transform()->position().xy(), (Vec2{2, 1}));
}

TEST(PathMover, PlansOnTheNamedGraphAndWaitsForOneThatExists) {
  Harness h;
  PathMover* m = nullptr;
  {
    GameObject* go = GameObject::Create("Cat");
    go->transform()->SetPosition({1, 1, 0});
    m = go->AddComponent<PathMover>();
    m->graphName = "roam";
  }
  LogCapture log;
  m->SetDestination({3, 1, 0});
  h.Step();
  EXPECT_FALSE(m->hasPath());
  EXPECT_TRUE(log.Contains("no path graph \"roam\""));
  Hall hall;  // makes "floor", the first graph; the cat's is still missing
  GridGraphSettings roam = hall.graph->settings();
  roam.name = "roam";
  PathGraphs::Get()->AddGridGraph(roam).Scan();
  h.Advance(2);
  EXPECT_TRUE(m->reachedDestination());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
