// Scanning a grid from the world: floors make nodes walkable, furniture blocks them, triggers do
// neither; rescans follow the world and count up; the grid as a picture.
#include "engine/path/grid_graph.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/path/grid_graph_picture.h"
#include "engine/path/path_graphs.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/layers.h"
#include "path_fixtures.h"

using namespace eng;

namespace {

using eng::testing::Box;
using eng::testing::kFurnitureLayer;

// A room of 4 x 3 units on a grid of quarter-unit nodes that reaches half a unit past it.
struct Room {
  Room() {
    LayerMask::SetLayerName(kFurnitureLayer, "Furniture");
    Box("Floor", {2, 1.5f}, {4, 3}, 0);
    table = Box("Table", {2, 1.5f}, {1, 1}, kFurnitureLayer);
    GridGraphSettings s;
    s.name = "floor";
    s.origin = {-0.5f, -0.5f};
    s.width = 20;
    s.height = 16;
    s.nodeSize = 0.25f;
    s.obstacleLayers = {"Furniture"};
    graph = &PathGraphs::Get()->AddGridGraph(s);
  }
  bool Walkable(Vec2 p) const {
    auto n = graph->NodeAt(p);
    return n && graph->IsWalkable(*n);
  }
  BoxCollider2D* table;
  GridGraph* graph;
};

TEST(GridGraph, ScanTakesFloorsAsGroundAndFurnitureAsObstacles) {
  Harness h;
  Room room;
  EXPECT_EQ(room.graph->version(), 0u);
  EXPECT_FALSE(room.Walkable({1, 1}));  // nothing is walkable before the first scan
  // A doorway trigger on the furniture layer and a shelf switched off block nothing.
  Box("Doorway", {0.5f, 0.5f}, {0.5f, 0.5f}, kFurnitureLayer)->SetIsTrigger(true);
  Box("Shelf", {3.5f, 2.5f}, {0.5f, 0.5f}, kFurnitureLayer)->gameObject()->SetActive(false);
  PathGraphs::Get()->ScanAll();
  EXPECT_EQ(room.graph->version(), 1u);
  struct Case {
    Vec2 p;
    bool walkable;
  } cases[] = {
      {{0.4f, 0.4f}, true},    // under the doorway trigger
      {{3.6f, 2.6f}, true},    // under the inactive shelf
      {{2.0f, 1.5f}, false},   // the table
      {{1.6f, 1.1f}, false},   // the table's corner
      {{1.4f, 1.5f}, true},    // just beside it
      {{-0.3f, 1.5f}, false},  // past the floor's edge: no ground
      {{3.9f, 2.9f}, true},    // the floor's far corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(room.Walkable(c.p), c.walkable);
  }
  EXPECT_EQ(room.graph->walkableCount(), 16 * 12 - 4 * 4);  // the floor's nodes but the table's

  // The table moves and the grid follows at the next scan, one version further on.
  room.table->transform()->SetPosition({3, 1.5f, 0});
  EXPECT_TRUE(room.Walkable({3, 1.5f}));  // until then the grid is as scanned
  EXPECT_FALSE(room.Walkable({2, 1.5f}));
  PathGraphs::Get()->ScanAll();
  EXPECT_EQ(room.graph->version(), 2u);
  EXPECT_EQ(PathGraphs::Get()->scanCount(), 2u);
  EXPECT_TRUE(room.Walkable({2, 1.5f}));
  EXPECT_FALSE(room.Walkable({3, 1.5f}));
}

TEST(GridGraph, ClearanceKeepsWalkersOffObstacleEdgesAndUnknownLayersAreLogged) {
  Harness h;
  Room room;
  GridGraphSettings s = room.graph->settings();
  s.clearance = 0.3f;
  s.obstacleLayers.push_back("NoSuchLayer");
  room.graph->SetSettings(s);
  EXPECT_EQ(room.graph->settings().clearance, 0);  // only from the next scan
  LogCapture log;
  room.graph->Scan();
  EXPECT_FLOAT_EQ(room.graph->settings().clearance, 0.3f);
  EXPECT_EQ(room.graph->version(), 1u);
  EXPECT_FALSE(room.Walkable({1.4f, 1.5f}));  // 0.15 from the table: too close now
  EXPECT_TRUE(room.Walkable({1.1f, 1.5f}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "GridGraph floor: no layer named \"NoSuchLayer\"; skipped");
  // Without ground, the whole grid is open but for the obstacles.
  s.needsGround = false;
  s.clearance = 0;
  room.graph->SetSettings(s);
  room.graph->Scan();
  EXPECT_TRUE(room.Walkable({-0.3f, 1.5f}));
  EXPECT_FALSE(room.Walkable({2, 1.5f}));
}

TEST(GridGraph, NearestWalkableAndRandomNodes) {
  Harness h;
  Room room;
  room.graph->Scan();
  struct Case {
    Vec2 p;
    Vec2 nearest;  // centre of the expected node
  } cases[] = {
      {{1.5f, 1.5f}, {1.375f, 1.375f}},    // the table's edge: one step out (first of equals)
      {{2.05f, 1.95f}, {2.125f, 2.125f}},  // its top: straight up
      {{-3, 1.4f}, {0.125f, 1.375f}},      // far off the grid's left
      {{9, 9}, {3.875f, 2.875f}},          // off the top right corner
      {{3.3f, 0.3f}, {3.375f, 0.375f}},    // walkable already: its own node
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    auto n = room.graph->NearestWalkable(c.p);
    ASSERT_TRUE(n);
    EXPECT_NEAR(room.graph->NodeCenter(*n).x, c.nearest.x, 1e-4);
    EXPECT_NEAR(room.graph->NodeCenter(*n).y, c.nearest.y, 1e-4);
  }
  RandomState rng(7);
  std::vector<int> hits(static_cast<size_t>(room.graph->nodeCount()));
  for (int i = 0; i < 5000; ++i) {
    auto n = room.graph->RandomWalkableNode(rng);
    ASSERT_TRUE(n && room.graph->IsWalkable(*n));
    ++hits[static_cast<size_t>(*n)];
  }
  int reached = 0;
  for (int c : hits) reached += c > 0;
  EXPECT_EQ(reached, room.graph->walkableCount());  // every walkable node comes up
  bool blockedSeen = false;
  for (int i = 0; i < 500; ++i)
    blockedSeen |= !room.graph->IsWalkable(*room.graph->RandomNode(rng));
  EXPECT_TRUE(blockedSeen);  // any node, walkable or not
  // A grid never scanned has nothing to offer.
  GridGraphSettings unscanned;
  unscanned.width = unscanned.height = 3;
  GridGraph none(unscanned);
  EXPECT_FALSE(none.NearestWalkable({0, 0}));
  EXPECT_FALSE(none.RandomWalkableNode(rng));
}

TEST(GridGraph, PictureShowsWalkableNodesLightAndBlockedOnesDarkTopRowFirst) {
  Harness h;
  Room room;
  room.graph->Scan();
  Image img = DrawGridGraph(*room.graph, 4);
  ASSERT_EQ(img.width, 80);
  ASSERT_EQ(img.height, 64);
  auto green = [&](int node) {
    int px = room.graph->X(node) * 4 + 2,
        py = (room.graph->height() - 1 - room.graph->Y(node)) * 4 + 2;
    return img.rgba[(static_cast<size_t>(py) * img.width + px) * 4 + 1];
  };
  EXPECT_EQ(green(*room.graph->NodeAt({3.9f, 2.9f})), 220);   // walkable, near the top
  EXPECT_EQ(green(*room.graph->NodeAt({2, 1.5f})), 45);       // the table
  EXPECT_EQ(green(*room.graph->NodeAt({-0.4f, -0.4f})), 45);  // no floor
}

}  // namespace
