#pragma once
// A* over one grid graph: eight neighbours, steps of 1 and √2 node sides, the octile distance as
// heuristic, a binary heap for the open list. The per-node bookkeeping is kept between searches
// and told apart by a generation stamp, so a search touches only the nodes it visits and, once
// the buffers have grown to the graph, allocates nothing.
//
// Start and end points off the walkable grid (outside it, or inside an obstacle) are moved to the
// nearest walkable node. When the end cannot be reached from the start, the path ends at the
// reached node closest to the end instead, and `complete` is false.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GridGraph;

struct GridPath {
  std::vector<int> nodes;    // from the start node to the last node, every step
  std::vector<Vec2> points;  // the way to walk: node centres, shortened when asked
  bool found = false;        // false: no walkable node to start from or to aim at
  bool complete = false;     // the path reaches the node nearest the end point
  float length = 0;          // world units along `points`
  int expanded = 0;          // nodes the search closed
  void Clear();
};

class GridPathSearch {
 public:
  explicit GridPathSearch(const GridGraph& graph) : graph_(&graph) {}

  // Plans from `start` to `end` (world points) into `out`; returns out.found. With `shorten`,
  // `points` keeps only the turns: each straight piece crosses walkable nodes only.
  bool Find(Vec2 start, Vec2 end, GridPath& out, bool shorten = true);
  // The same between two walkable nodes (no nearest-node step; false when either is blocked).
  bool FindNodes(int start, int end, GridPath& out, bool shorten = false);

  // Searches run so far with the current stamps (wraps at 65535, when the stamps are cleared).
  uint16_t generation() const { return generation_; }

 private:
  // Ordered by f, then by h (nearer the goal first among equals): both non-negative floats,
  // whose bits order like their values, packed f high and h low into one number to compare.
  struct Open {
    uint64_t key;
    int node;
  };
  void Prepare();
  void Shorten(GridPath& out);
  void SiftUp(size_t i);
  void SiftDown(size_t i);

  const GridGraph* graph_;
  // Everything a search keeps per node, side by side: one cache line serves a visit.
  struct NodeState {
    float g = 0;
    int parent = -1;
    int heapPos = 0;      // where the node's entry sits in heap_ while it is open; -1 on fast_
    uint16_t opened = 0;  // generation in which the node was last reached
    uint16_t closed = 0;  // generation in which the node was last closed
  };
  std::vector<NodeState> nodes_;
  uint16_t generation_ = 0;
  std::vector<Open> heap_;
  std::vector<int> fast_;  // open nodes as good as the best in the heap, taken before it
  std::vector<int> turns_;
};

}  // namespace eng
