/*
 * Keeps a grid of square nodes marked walkable or blocked from the world's colliders, and answers
 * nearest-node, random-node and straight-line queries on it. Scan marks the ground first and the
 * obstacles second, so obstacles win where they overlap. The walkable list and the step masks are
 * caches, built on the first request after a change. Scan and SetWalkable both drop these caches
 * and raise version_.
 */
#include "engine/path/grid_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/world/collider2d.h"
#include "engine/world/layers.h"
#include "engine/world/world_system.h"

namespace eng {

// Negative sizes become zero, and every node starts blocked until Scan or SetWalkable opens it.
GridGraph::GridGraph(GridGraphSettings settings) : settings_(std::move(settings)) {
  settings_.width = std::max(0, settings_.width);
  settings_.height = std::max(0, settings_.height);
  walkable_.assign(static_cast<size_t>(nodeCount()), 0);
}

Vec2 GridGraph::NodeCenter(int node) const {
  float s = settings_.nodeSize;
  return {settings_.origin.x + (static_cast<float>(X(node)) + 0.5f) * s,
          settings_.origin.y + (static_cast<float>(Y(node)) + 0.5f) * s};
}

std::optional<int> GridGraph::NodeAt(Vec2 world) const {
  if (settings_.nodeSize <= 0) return std::nullopt;
  float fx = std::floor((world.x - settings_.origin.x) / settings_.nodeSize);
  float fy = std::floor((world.y - settings_.origin.y) / settings_.nodeSize);
  // The range is tested on floats, before the casts, because a huge value would not fit an int.
  // The negated form also turns NaN away.
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(settings_.width) &&
        fy < static_cast<float>(settings_.height)))
    return std::nullopt;
  return Index(static_cast<int>(fx), static_cast<int>(fy));
}

void GridGraph::Scan() {
  if (pending_) {
    // The assignment replaces the whole object, so the settings are moved out first and the
    // version is put back afterwards; it then goes on counting from the old value.
    uint32_t version = version_;
    GridGraphSettings next = std::move(*pending_);
    *this = GridGraph(std::move(next));
    version_ = version;
  }
  std::fill(walkable_.begin(), walkable_.end(), settings_.needsGround ? 0 : 1);
  if (settings_.needsGround) MarkColliders(settings_.groundMask, true);
  uint32_t obstacles = 0;
  for (const std::string& layer : settings_.obstacleLayers) {
    int l = LayerMask::NameToLayer(layer);
    // An unknown layer must not reach the shift below, where a negative count is undefined.
    if (l < 0)
      LogWarning("GridGraph " + settings_.name + ": no layer named \"" + layer + "\"; skipped");
    else
      obstacles |= 1u << l;
  }
  if (obstacles) MarkColliders(obstacles, false);
  walkableListValid_ = false;
  stepsValid_ = false;
  ++version_;
}

void GridGraph::SetWalkable(int node, bool walkable) {
  if (node < 0 || node >= nodeCount()) return;
  walkable_[static_cast<size_t>(node)] = walkable ? 1 : 0;
  walkableListValid_ = false;
  stepsValid_ = false;
  // Rises even when the node already had this value.
  ++version_;
}

// Lists nodes in ascending index order. The reference is to the cache itself, so its contents
// change at the next rebuild.
const std::vector<int>& GridGraph::WalkableNodes() const {
  if (!walkableListValid_) {
    walkableNodes_.clear();
    for (int i = 0; i < nodeCount(); ++i)
      if (walkable_[static_cast<size_t>(i)]) walkableNodes_.push_back(i);
    walkableListValid_ = true;
  }
  return walkableNodes_;
}

// Writes only the nodes a collider touches and leaves the rest as they were, which lets the ground
// and obstacle passes build on each other. Triggers are ignored.
void GridGraph::MarkColliders(uint32_t mask, bool ground) {
  const WorldSystem* w = WorldSystem::Find();
  if (!w || settings_.nodeSize <= 0 || nodeCount() == 0) return;
  const float s = settings_.nodeSize;
  // Clearance widens obstacles only; ground counts just where it covers a node's centre.
  const float reach = ground ? 0 : std::max(0.0f, settings_.clearance);
  for (const Collider2D* c : w->colliders) {
    if (c->isTrigger() || !LayerInMask(c->gameObject()->layer(), mask)) continue;
    const Shape2D& shape = c->worldShape();
    const Rect& box = shape.aabb;
    // Nodes whose centres can lie within `reach` of the box.
    int x0 = static_cast<int>(std::ceil((box.xMin() - reach - settings_.origin.x) / s - 0.5f));
    // With origin -3.2, node size 0.2 and no reach, a box from -0.65 to 0.65 gives columns 13 to
    // 18, whose centres run from -0.5 to 0.5.
    int x1 = static_cast<int>(std::floor((box.xMax() + reach - settings_.origin.x) / s - 0.5f));
    int y0 = static_cast<int>(std::ceil((box.yMin() - reach - settings_.origin.y) / s - 0.5f));
    int y1 = static_cast<int>(std::floor((box.yMax() + reach - settings_.origin.y) / s - 0.5f));
    // A box wholly off the grid ends with its start above its end, so the loops do nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, settings_.width - 1);
    y1 = std::min(y1, settings_.height - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Vec2 p = NodeCenter(Index(x, y));
        bool touched = reach > 0 ? Overlaps(shape, Shape2D::Circle(p, reach)) : shape.Contains(p);
        if (touched) walkable_[static_cast<size_t>(Index(x, y))] = ground ? 1 : 0;
      }
  }
}

std::optional<int> GridGraph::NearestWalkable(Vec2 world) const {
  // This also ensures that width and height are at least 1, which the clamps below need.
  if (WalkableNodes().empty()) return std::nullopt;
  const float s = settings_.nodeSize;
  // The point's square, clamped onto the grid: rings of squares spread out from there.
  int cx = static_cast<int>(std::floor((world.x - settings_.origin.x) / s));
  int cy = static_cast<int>(std::floor((world.y - settings_.origin.y) / s));
  cx = std::clamp(cx, 0, settings_.width - 1);
  cy = std::clamp(cy, 0, settings_.height - 1);
  // The quick answer holds only for a point really on the grid; for one outside, the clamped
  // square is just where the search starts.
  if (walkable_[static_cast<size_t>(Index(cx, cy))] && NodeAt(world)) return Index(cx, cy);
  std::optional<int> best;
  float bestSq = 1e30f;
  int maxRing = std::max(settings_.width, settings_.height);
  for (int r = 0; r <= maxRing; ++r) {
    // Every node of ring r lies at least (r - 1) squares from the point: none can beat the best.
    float near = static_cast<float>(std::max(0, r - 1)) * s;
    // A first find does not end the search, as a corner of ring 3 is about 4.2 squares away but
    // the side of ring 4 only 4. With node size 0.2 and a best distance of 0.25, ring 2 is still
    // searched and ring 3 stops the loop.
    if (best && near * near > bestSq) break;
    for (int y = cy - r; y <= cy + r; ++y) {
      bool edgeRow = y == cy - r || y == cy + r;
      // The top and bottom rows are walked in full; the rows between jump 2r, from the left column
      // to the right one. Rings can run past the grid, so IsWalkable must answer false there.
      for (int x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * std::max(r, 1)) {
        if (!IsWalkable(x, y)) continue;
        float d = (NodeCenter(Index(x, y)) - world).SqrLength();
        // On a tie the node found first stays.
        if (d < bestSq) {
          bestSq = d;
          best = Index(x, y);
        }
      }
    }
  }
  return best;
}

std::optional<int> GridGraph::RandomWalkableNode(RandomState& random) const {
  const std::vector<int>& nodes = WalkableNodes();
  if (nodes.empty()) return std::nullopt;
  int n = static_cast<int>(nodes.size());
  // Drawing from the list needs no retries, while RandomNode below may return a blocked node.
  return nodes[static_cast<size_t>(random.RangeExclusive(0, n))];
}

std::optional<int> GridGraph::RandomNode(RandomState& random) const {
  if (nodeCount() == 0) return std::nullopt;
  return random.RangeExclusive(0, nodeCount());
}

// Bit k of a node's mask says whether step k is allowed; blocked nodes keep 0. A later rebuild
// refills this same array.
const uint8_t* GridGraph::StepMasks() const {
  if (!stepsValid_) {
    steps_.assign(static_cast<size_t>(nodeCount()), 0);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        if (!IsWalkable(x, y)) continue;
        uint8_t m = 0;
        for (int k = 0; k < 8; ++k) {
          int dx = kStepX[k], dy = kStepY[k];
          // Steps from 4 up also need both side squares open, so a path cannot cut a blocked
          // corner. The step tables must therefore list the straight steps first.
          bool ok = IsWalkable(x + dx, y + dy) &&
                    (k < 4 || (IsWalkable(x + dx, y) && IsWalkable(x, y + dy)));
          if (ok) m = static_cast<uint8_t>(m | (1u << k));
        }
        steps_[static_cast<size_t>(Index(x, y))] = m;
      }
    stepsValid_ = true;
  }
  return steps_.data();
}

bool GridGraph::StraightWalkable(int from, int to) const {
  if (!IsWalkable(from) || !IsWalkable(to)) return false;
  // Walks the squares the segment between the two centres crosses (in node units, centres at
  // +0.5). Passing exactly through a corner needs both squares beside it.
  int x = X(from), y = Y(from);
  const int tx = X(to), ty = Y(to);
  const int dx = tx - x, dy = ty - y;
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const float adx = static_cast<float>(std::abs(dx)), ady = static_cast<float>(std::abs(dy));
  // Distance along the segment (0..1) to the next vertical / horizontal square edge.
  float tMaxX = dx != 0 ? 0.5f / adx : 2.0f, tMaxY = dy != 0 ? 0.5f / ady : 2.0f;
  // From (0,0) to (2,1) the edges start at 0.25 in x and 0.5 in y, with gaps of 0.5 and 1, so the
  // walk visits (1,0), (1,1) and (2,1). An axis without movement gets 2, past the segment's end,
  // so it is never stepped.
  const float tDeltaX = dx != 0 ? 1.0f / adx : 2.0f, tDeltaY = dy != 0 ? 1.0f / ady : 2.0f;
  while (x != tx || y != ty) {
    float diff = tMaxX - tMaxY;
    // The tolerance absorbs rounding when both edges are reached together, as at every step of an
    // even diagonal.
    if (std::fabs(diff) < 1e-6f) {
      if (!IsWalkable(x + sx, y) || !IsWalkable(x, y + sy)) return false;
      x += sx;
      y += sy;
      tMaxX += tDeltaX;
      tMaxY += tDeltaY;
    } else if (diff < 0) {
      x += sx;
      tMaxX += tDeltaX;
    } else {
      y += sy;
      tMaxY += tDeltaY;
    }
    if (!IsWalkable(x, y)) return false;
  }
  return true;
}

}  // namespace eng
