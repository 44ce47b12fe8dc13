// Path finding costs: A* on a large grid with walls and furniture blocks (time and heap
// allocations per search, which should be none once the buffers have grown), A* between random
// walkable pairs on a home-sized grid (median and 99th percentile), and a full rescan of a
// home-sized world of floors and furniture colliders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/path/grid_graph.h"
#include "engine/path/grid_path_search.h"
#include "engine/path/path_graphs.h"
#include "engine/path/path_mover.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/layers.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Every allocation of the process is counted. Kept out of line so that the compiler does not
// pair an inlined malloc with a free it cannot see.
[[gnu::noinline]] void* operator new(size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

using namespace eng;

namespace {

// Walls with door gaps every few nodes and scattered blocks, about a quarter of the nodes shut.
void Furnish(GridGraph& g, std::mt19937& rng) {
  g.Scan();
  for (int x = 20; x < g.width(); x += 40)
    for (int y = 0; y < g.height(); ++y)
      if (y % 30 > 4) g.SetWalkable(g.Index(x, y), false);
  for (int y = 25; y < g.height(); y += 50)
    for (int x = 0; x < g.width(); ++x)
      if (x % 35 > 5) g.SetWalkable(g.Index(x, y), false);
  int blocks = g.nodeCount() / 60;
  for (int b = 0; b < blocks; ++b) {
    int x0 = static_cast<int>(rng() % static_cast<unsigned>(g.width()));
    int y0 = static_cast<int>(rng() % static_cast<unsigned>(g.height()));
    int w = 2 + static_cast<int>(rng() % 4), h = 2 + static_cast<int>(rng() % 4);
    for (int y = y0; y < std::min(g.height(), y0 + h); ++y)
      for (int x = x0; x < std::min(g.width(), x0 + w); ++x) g.SetWalkable(g.Index(x, y), false);
  }
}

// Walkable pairs that reach each other (the same flood-filled region), so that every search is a
// real trip rather than a walled-off one that explores everything.
std::vector<std::pair<int, int>> ReachablePairs(const GridGraph& g, int count, std::mt19937& rng) {
  std::vector<int> region(static_cast<size_t>(g.nodeCount()), -1);
  std::vector<int> stack, biggest;
  int id = 0;
  for (int s = 0; s < g.nodeCount(); ++s) {
    if (!g.IsWalkable(s) || region[static_cast<size_t>(s)] >= 0) continue;
    std::vector<int> members;
    stack.push_back(s);
    region[static_cast<size_t>(s)] = id;
    while (!stack.empty()) {
      int n = stack.back();
      stack.pop_back();
      members.push_back(n);
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int x = g.X(n) + dx[k], y = g.Y(n) + dy[k];
        if (!g.IsWalkable(x, y) || region[static_cast<size_t>(g.Index(x, y))] >= 0) continue;
        region[static_cast<size_t>(g.Index(x, y))] = id;
        stack.push_back(g.Index(x, y));
      }
    }
    if (members.size() > biggest.size()) biggest = std::move(members);
    ++id;
  }
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < count; ++i)
    pairs.push_back({biggest[rng() % biggest.size()], biggest[rng() % biggest.size()]});
  return pairs;
}

GridGraphSettings Grid(int w, int h) {
  GridGraphSettings s;
  s.name = "bench";
  s.width = w;
  s.height = h;
  s.nodeSize = 0.25f;
  s.needsGround = false;
  return s;
}

// A furnished grid with its search and the pairs to search between.
struct Trips {
  Trips(int w, int h, int count, unsigned seed) : rng(seed), graph(Grid(w, h)), search(graph) {
    Furnish(graph, rng);
    pairs = ReachablePairs(graph, count, rng);
  }
  Harness harness;
  std::mt19937 rng;
  GridGraph graph;
  GridPathSearch search;
  std::vector<std::pair<int, int>> pairs;
  GridPath path;
};

void BM_AStar_200x200(benchmark::State& state) {
  Trips t(200, 200, 1000, 42);
  GridPathSearch& search = t.search;
  GridPath& path = t.path;
  const auto& pairs = t.pairs;
  const bool shorten = state.range(0) != 0;
  for (auto [a, b] : pairs) search.FindNodes(a, b, path, shorten);  // warm-up: buffers grow
  size_t i = 0;
  long allocations = 0, expanded = 0, searches = 0;
  for (auto _ : state) {
    auto [a, b] = pairs[i++ % pairs.size()];
    long before = gAllocations.load(std::memory_order_relaxed);
    search.FindNodes(a, b, path, shorten);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    expanded += path.expanded;
    ++searches;
    benchmark::DoNotOptimize(path.length);
  }
  state.counters["allocs/search"] = static_cast<double>(allocations) / searches;
  state.counters["expanded/search"] = static_cast<double>(expanded) / searches;
}
// Argument: 1 shortens the path into straight pieces, 0 keeps every node.
BENCHMARK(BM_AStar_200x200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A home of five rooms on quarter-unit nodes (24 x 16 units), 10,000 random walkable pairs timed
// one by one: the median and the 99th percentile.
void BM_AStar_HomeGridPercentiles(benchmark::State& state) {
  Trips t(96, 64, 10000, 7);
  const GridGraph& g = t.graph;
  GridPathSearch& search = t.search;
  GridPath& path = t.path;
  const auto& pairs = t.pairs;
  std::vector<double> us(pairs.size());
  for (auto _ : state) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      auto t0 = std::chrono::steady_clock::now();
      search.Find(g.NodeCenter(pairs[i].first), g.NodeCenter(pairs[i].second), path);
      auto t1 = std::chrono::steady_clock::now();
      us[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
      benchmark::DoNotOptimize(path.length);
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(BM_AStar_HomeGridPercentiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// Five rooms of floor on layer 0 with 120 pieces of furniture, scanned into a walking grid of
// quarter-unit nodes and a roaming grid of half-unit nodes.
void BM_FullRescan_HomeWorld(benchmark::State& state) {
  Harness harness;
  LayerMask::SetLayerName(8, "Furniture");
  auto box = [](Vec2 at, Vec2 size, int layer) {
    GameObject* go = GameObject::Create("piece");
    go->transform()->SetPosition({at.x, at.y, 0});
    go->SetLayer(layer);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
  };
  for (int room = 0; room < 5; ++room) box({2.4f + room * 4.8f, 8}, {4.6f, 15.5f}, 0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(0, 24), y(0, 16), side(0.4f, 1.6f);
  for (int i = 0; i < 120; ++i) box({x(rng), y(rng)}, {side(rng), side(rng)}, 8);
  PathGraphs* graphs = PathGraphs::Get();
  GridGraphSettings walk = Grid(96, 64);
  walk.name = "walk";
  walk.needsGround = true;
  walk.obstacleLayers = {"Furniture"};
  walk.clearance = 0.1f;
  graphs->AddGridGraph(walk);
  GridGraphSettings roam = walk;
  roam.name = "roam";
  roam.width = 48;
  roam.height = 32;
  roam.nodeSize = 0.5f;
  graphs->AddGridGraph(roam);
  for (auto _ : state) {
    graphs->ScanAll();
    benchmark::DoNotOptimize(graphs->graph(0)->walkableCount());
  }
  state.counters["walkable"] = graphs->graph(0)->walkableCount();
}
BENCHMARK(BM_FullRescan_HomeWorld)->Unit(benchmark::kMillisecond);

// 25 walkers crossing a furnished home, each sent to a random walkable node whenever it
// arrives: each frame timed with the planning of the walkers that arrived and the walking of
// all, with the 99th percentile.
void BM_Frame_25Walkers(benchmark::State& state) {
  Harness harness;
  std::mt19937 rng(11);
  GridGraph& g = PathGraphs::Get()->AddGridGraph(Grid(96, 64));
  Furnish(g, rng);
  RandomState pick(5);
  std::vector<PathMover*> walkers;
  for (int i = 0; i < 25; ++i) {
    GameObject* go = GameObject::Create("Walker");
    Vec2 at = g.NodeCenter(*g.RandomWalkableNode(pick));
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* m = go->AddComponent<PathMover>();
    m->speed = 1.5f;
    walkers.push_back(m);
  }
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (PathMover* m : walkers)
      if (!m->destination() || m->reachedEndOfPath()) {
        Vec2 to = g.NodeCenter(*g.RandomWalkableNode(pick));
        m->SetDestination({to.x, to.y, 0});
      }
    harness.Step();
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["p99_frame_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(BM_Frame_25Walkers)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
