#include "engine/path/grid_path_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "engine/path/grid_graph.h"

namespace eng {

namespace {

constexpr float kDiagonal = 1.41421356f;

uint64_t Key(float f, float h) {
  return (static_cast<uint64_t>(std::bit_cast<uint32_t>(f)) << 32) | std::bit_cast<uint32_t>(h);
}

float Octile(int dx, int dy) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  return static_cast<float>(dx + dy) + (kDiagonal - 2) * static_cast<float>(std::min(dx, dy));
}

}  // namespace

void GridPath::Clear() {
  nodes.clear();
  points.clear();
  found = complete = false;
  length = 0;
  expanded = 0;
}

void GridPathSearch::Prepare() {
  size_t n = static_cast<size_t>(graph_->nodeCount());
  if (nodes_.size() != n) {
    nodes_.assign(n, NodeState{});
    generation_ = 0;
    heap_.reserve(n);
    fast_.reserve(n);
  }
  if (++generation_ == 0) {
    // The stamps have gone round: old marks could pass for this search's.
    for (NodeState& s : nodes_) s.opened = s.closed = 0;
    generation_ = 1;
  }
  heap_.clear();
}

bool GridPathSearch::Find(Vec2 start, Vec2 end, GridPath& out, bool shorten) {
  out.Clear();
  auto s = graph_->NearestWalkable(start);
  auto e = graph_->NearestWalkable(end);
  if (!s || !e) return false;
  FindNodes(*s, *e, out, shorten);
  // Walk from where the walker really is to where it was sent, when those lie on the nodes.
  if (graph_->NodeAt(start) == s) out.points.front() = start;
  if (out.complete && graph_->NodeAt(end) == e) out.points.back() = end;
  out.length = 0;
  for (size_t i = 1; i < out.points.size(); ++i)
    out.length += Vec2::Distance(out.points[i - 1], out.points[i]);
  return true;
}

// The open list is a four-way heap (half the levels of a binary one) that knows where each node
// sits in it, so a shorter way to an open node moves that entry up instead of adding another.
void GridPathSearch::SiftUp(size_t i) {
  Open item = heap_[i];
  while (i > 0) {
    size_t parent = (i - 1) / 4;
    if (item.key >= heap_[parent].key) break;
    heap_[i] = heap_[parent];
    nodes_[static_cast<size_t>(heap_[i].node)].heapPos = static_cast<int>(i);
    i = parent;
  }
  heap_[i] = item;
  nodes_[static_cast<size_t>(item.node)].heapPos = static_cast<int>(i);
}

void GridPathSearch::SiftDown(size_t i) {
  const size_t n = heap_.size();
  Open item = heap_[i];
  for (;;) {
    size_t first = 4 * i + 1;
    if (first >= n) break;
    size_t child = first;
    size_t last = std::min(first + 4, n);
    for (size_t c = first + 1; c < last; ++c)
      if (heap_[c].key < heap_[child].key) child = c;
    if (heap_[child].key >= item.key) break;
    heap_[i] = heap_[child];
    nodes_[static_cast<size_t>(heap_[i].node)].heapPos = static_cast<int>(i);
    i = child;
  }
  heap_[i] = item;
  nodes_[static_cast<size_t>(item.node)].heapPos = static_cast<int>(i);
}

bool GridPathSearch::FindNodes(int start, int end, GridPath& out, bool shorten) {
  out.Clear();
  if (!graph_->IsWalkable(start) || !graph_->IsWalkable(end)) return false;
  Prepare();
  const GridGraph& gr = *graph_;
  const uint8_t* steps = gr.StepMasks();
  const int W = gr.width();
  const int ex = gr.X(end), ey = gr.Y(end);
  int offset[8];
  float cost[8];
  for (int k = 0; k < 8; ++k) {
    offset[k] = GridGraph::kStepX[k] + GridGraph::kStepY[k] * W;
    cost[k] = k < 4 ? 1.0f : kDiagonal;
  }
  const uint16_t gen = generation_;
  NodeState& first = nodes_[static_cast<size_t>(start)];
  first.g = 0;
  first.parent = -1;
  first.opened = gen;
  first.heapPos = 0;
  const float h0 = Octile(gr.X(start) - ex, gr.Y(start) - ey);
  heap_.push_back({Key(h0, h0), start});
  int best = start;
  long bestSq = -1;
  int expanded = 0;
  // With the octile distance a step never lowers f. A neighbour whose f equals the node's just
  // taken is therefore as good as the best in the heap and can be taken next without going
  // through it: in open floor most steps toward the goal are such, and skip the heap entirely.
  fast_.clear();
  float curF = h0;
  while (!fast_.empty() || !heap_.empty()) {
    Open cur;
    if (!fast_.empty()) {
      cur.node = fast_.back();
      fast_.pop_back();
    } else {
      cur = heap_.front();
      heap_.front() = heap_.back();
      heap_.pop_back();
      if (!heap_.empty()) SiftDown(0);
      curF = std::bit_cast<float>(static_cast<uint32_t>(cur.key >> 32));
    }
    const size_t ci = static_cast<size_t>(cur.node);
    const float curG = nodes_[ci].g;
    nodes_[ci].closed = gen;
    ++expanded;
    const int x = cur.node % W, y = cur.node / W;
    long dSq = static_cast<long>(x - ex) * (x - ex) + static_cast<long>(y - ey) * (y - ey);
    if (bestSq < 0 || dSq < bestSq) {
      bestSq = dSq;
      best = cur.node;
    }
    if (cur.node == end) break;
    for (unsigned m = steps[ci]; m; m &= m - 1) {
      const int k = __builtin_ctz(m);
      const int n = cur.node + offset[k];
      NodeState& ns = nodes_[static_cast<size_t>(n)];
      if (ns.closed == gen) continue;
      const float g = curG + cost[k];
      if (ns.opened == gen) {
        if (g >= ns.g) continue;
        ns.g = g;
        ns.parent = cur.node;
        if (ns.heapPos < 0) continue;  // waiting on the fast list: taken next anyway
        size_t at = static_cast<size_t>(ns.heapPos);
        const float h = std::bit_cast<float>(static_cast<uint32_t>(heap_[at].key));
        heap_[at].key = Key(g + h, h);  // same heuristic, shorter way
        SiftUp(at);
        continue;
      }
      ns.opened = gen;
      ns.g = g;
      ns.parent = cur.node;
      const float h = Octile(x + GridGraph::kStepX[k] - ex, y + GridGraph::kStepY[k] - ey);
      if (g + h <= curF) {
        ns.heapPos = -1;
        fast_.push_back(n);
        continue;
      }
      heap_.push_back({Key(g + h, h), n});
      SiftUp(heap_.size() - 1);
    }
  }
  out.found = true;
  out.complete = best == end;
  out.expanded = expanded;
  for (int n = best; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) out.nodes.push_back(n);
  std::reverse(out.nodes.begin(), out.nodes.end());
  if (shorten) {
    Shorten(out);
  } else {
    for (int n : out.nodes) out.points.push_back(gr.NodeCenter(n));
  }
  for (size_t i = 1; i < out.points.size(); ++i)
    out.length += Vec2::Distance(out.points[i - 1], out.points[i]);
  return true;
}

void GridPathSearch::Shorten(GridPath& out) {
  const std::vector<int>& nodes = out.nodes;
  const GridGraph& gr = *graph_;
  // Only the turns of the grid path can become corners of the short one: a straight run is
  // already straight, and checking sight along it would cost its length at every step.
  turns_.clear();
  turns_.push_back(nodes.front());
  for (size_t i = 1; i + 1 < nodes.size(); ++i) {
    int a = nodes[i - 1], b = nodes[i], c = nodes[i + 1];
    if (gr.X(b) - gr.X(a) != gr.X(c) - gr.X(b) || gr.Y(b) - gr.Y(a) != gr.Y(c) - gr.Y(b))
      turns_.push_back(b);
  }
  if (nodes.size() > 1) turns_.push_back(nodes.back());
  size_t anchor = 0;
  out.points.push_back(gr.NodeCenter(turns_[0]));
  while (anchor + 1 < turns_.size()) {
    size_t reach = anchor + 1;
    while (reach + 1 < turns_.size() && gr.StraightWalkable(turns_[anchor], turns_[reach + 1]))
      ++reach;
    out.points.push_back(gr.NodeCenter(turns_[reach]));
    anchor = reach;
  }
}

}  // namespace eng
