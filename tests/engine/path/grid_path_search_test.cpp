// A* over grid graphs: the shortest way, the nearest walkable node for blocked ends, the closest
// reachable node when the goal is walled off, and searches that stay right across many runs.
#include "engine/path/grid_path_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>

#include "engine/core/random.h"
#include "path_fixtures.h"

using namespace eng;
using eng::testing::DrawnGrid;

namespace {

constexpr float kDiag = 1.41421356f;

// The cost of a grid path, checking every step on the way: neighbours, walkable, no corner cut.
float StepCost(const GridGraph& g, const std::vector<int>& nodes) {
  float cost = 0;
  for (size_t i = 1; i < nodes.size(); ++i) {
    int ax = g.X(nodes[i - 1]), ay = g.Y(nodes[i - 1]), bx = g.X(nodes[i]), by = g.Y(nodes[i]);
    int dx = bx - ax, dy = by - ay;
    EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << "not a neighbour";
    EXPECT_TRUE(g.IsWalkable(nodes[i])) << "steps on a blocked node";
    if (dx && dy) {
      EXPECT_TRUE(g.IsWalkable(ax + dx, ay) && g.IsWalkable(ax, ay + dy)) << "cuts a corner";
      cost += kDiag;
    } else {
      cost += 1;
    }
  }
  return cost;
}

// Plain Dijkstra over the same moves: the reference the search must match. -1: unreachable.
float ReferenceCost(const GridGraph& g, int from, int to) {
  std::vector<float> d(static_cast<size_t>(g.nodeCount()), 1e30f);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> pq;
  d[static_cast<size_t>(from)] = 0;
  pq.push({0, from});
  while (!pq.empty()) {
    auto [c, n] = pq.top();
    pq.pop();
    if (c > d[static_cast<size_t>(n)]) continue;
    int x = g.X(n), y = g.Y(n);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((!dx && !dy) || !g.IsWalkable(x + dx, y + dy)) continue;
        if (dx && dy && (!g.IsWalkable(x + dx, y) || !g.IsWalkable(x, y + dy))) continue;
        int m = g.Index(x + dx, y + dy);
        float nc = c + (dx && dy ? kDiag : 1.0f);
        if (nc < d[static_cast<size_t>(m)]) {
          d[static_cast<size_t>(m)] = nc;
          pq.push({nc, m});
        }
      }
  }
  float r = d[static_cast<size_t>(to)];
  return r >= 1e29f ? -1 : r;
}

TEST(GridPathSearch, FindsTheWayForEachKindOfRequest) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    char from, to;
    float cost;
    bool complete;
    char lastNode;       // where the path ends
    char firstNode = 0;  // where it starts, when not at `from`
  } cases[] = {
      {"straight", {"S....E"}, 'S', 'E', 5, true, 'E'},
      {"around a wall", {"......", "..#...", "S.#..E", "..#..."}, 'S', 'E', 7.242641f, true, 'E'},
      {"walled off: ends at the closest reachable node",
       {"S.#...", ".C#.E.", "..#..."},
       'S',
       'E',
       1.414214f,
       false,
       'C'},
      {"start inside an obstacle", {".A..", "#s#E"}, 's', 'E', 3, true, 'E', 'A'},
      {"end inside an obstacle", {"S...#", "...Ae"}, 'S', 'e', 3.414214f, true, 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawnGrid grid(c.rows);
    GridPathSearch search(grid.graph);
    GridPath path;
    ASSERT_TRUE(search.Find(grid.At(c.from), grid.At(c.to), path, false));
    EXPECT_EQ(path.complete, c.complete);
    EXPECT_EQ(path.nodes.back(), grid.Node(c.lastNode));
    EXPECT_EQ(path.nodes.front(), grid.Node(c.firstNode ? c.firstNode : c.from));
    EXPECT_NEAR(StepCost(grid.graph, path.nodes), c.cost, 1e-4);
    EXPECT_NEAR(path.length, c.cost, 1e-4);  // unshortened: the node centres, world units
  }
}

TEST(GridPathSearch, WalksFromAndToTheExactPointsAndShortensStraightPieces) {
  DrawnGrid grid({"......", "..#...", "S.#..E", "..#..."});
  GridPathSearch search(grid.graph);
  GridPath path;
  Vec2 from = grid.At('S') + Vec2{-0.3f, 0.2f}, to = grid.At('E') + Vec2{0.25f, -0.4f};
  ASSERT_TRUE(search.Find(from, to, path));
  EXPECT_EQ(path.points.front(), from);
  EXPECT_EQ(path.points.back(), to);
  // Over the wall's top end and down again: a few turns instead of every node.
  EXPECT_LT(path.points.size(), path.nodes.size());
  for (size_t i = 1; i + 1 < path.points.size(); ++i) {
    auto a = grid.graph.NodeAt(path.points[i]), b = grid.graph.NodeAt(path.points[i + 1]);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(grid.graph.StraightWalkable(*a, *b));
  }
  // Off the grid altogether, the end is the nearest node on it.
  ASSERT_TRUE(search.Find(grid.At('S'), {100, grid.At('E').y}, path));
  EXPECT_TRUE(path.complete);
  EXPECT_EQ(path.nodes.back(), grid.Node('E'));
  // Nothing walkable: nothing found.
  DrawnGrid shut({"###"});
  GridPathSearch none(shut.graph);
  EXPECT_FALSE(none.Find({0.5f, 0.5f}, {2.5f, 0.5f}, path));
  EXPECT_FALSE(path.found);
}

TEST(GridPathSearch, MatchesPlainDijkstraOnRandomGrids) {
  std::mt19937 rng(20261224);
  for (int round = 0; round < 40; ++round) {
    int w = 8 + static_cast<int>(rng() % 25), h = 8 + static_cast<int>(rng() % 25);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    int density = 15 + static_cast<int>(rng() % 25);  // percent blocked
    for (auto& r : rows)
      for (char& ch : r)
        if (static_cast<int>(rng() % 100) < density) ch = '#';
    DrawnGrid grid(rows);
    GridPathSearch search(grid.graph);
    GridPath path, shortened;
    for (int pair = 0; pair < 20; ++pair) {
      int a = static_cast<int>(rng() % static_cast<unsigned>(grid.graph.nodeCount()));
      int b = static_cast<int>(rng() % static_cast<unsigned>(grid.graph.nodeCount()));
      if (!grid.graph.IsWalkable(a) || !grid.graph.IsWalkable(b)) continue;
      SCOPED_TRACE(::testing::Message() << "round " << round << " from " << a << " to " << b);
      float expected = ReferenceCost(grid.graph, a, b);
      ASSERT_TRUE(search.FindNodes(a, b, path));
      EXPECT_EQ(path.complete, expected >= 0);
      EXPECT_EQ(path.nodes.front(), a);
      float cost = StepCost(grid.graph, path.nodes);
      if (expected >= 0) {
        EXPECT_EQ(path.nodes.back(), b);
        EXPECT_NEAR(cost, expected, 1e-3);
      }
      // The shortened walk ends where the grid path does and is never longer.
      ASSERT_TRUE(search.FindNodes(a, b, shortened, true));
      EXPECT_EQ(shortened.nodes, path.nodes);
      EXPECT_LE(shortened.length, path.length + 1e-4f);
      EXPECT_EQ(shortened.points.back(), grid.graph.NodeCenter(path.nodes.back()));
    }
  }
}

TEST(GridPathSearch, StampsStayRightWhenTheGenerationWrapsAround) {
  DrawnGrid grid({"S....#....", ".....#.T..", ".....#....", "....W....."});
  GridPathSearch search(grid.graph);
  GridPath path;
  // A search that closes every node on its way, then small ones until the stamps have gone all
  // the way round to the big search's own: its marks must not pass for the new search's.
  ASSERT_TRUE(search.FindNodes(grid.Node('S'), grid.Node('T'), path));
  const std::vector<int> first = path.nodes;
  const uint16_t stamp = search.generation();
  const int trivial = grid.Node('W');
  int runs = 1;
  auto small = [&] {
    ASSERT_TRUE(search.FindNodes(trivial, trivial, path));
    ASSERT_EQ(path.nodes.size(), 1u);
    ++runs;
  };
  for (int i = 0; i < 65534; ++i) small();
  ASSERT_TRUE(search.FindNodes(grid.Node('S'), grid.Node('T'), path));
  ++runs;
  EXPECT_LE(search.generation(), stamp);  // it did go round
  EXPECT_TRUE(path.complete);
  EXPECT_EQ(path.nodes, first);
  // And on past seventy thousand searches.
  while (runs < 70000) small();
  ASSERT_TRUE(search.FindNodes(grid.Node('S'), grid.Node('T'), path));
  EXPECT_EQ(path.nodes, first);
}

}  // namespace
