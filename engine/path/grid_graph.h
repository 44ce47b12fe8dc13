#pragma once
// A walkable grid laid over the world, scanned from the 2D colliders: a node is walkable when a
// ground collider (layers in `groundMask`, the default layer unless set) covers its centre and no
// obstacle collider (layers named in `obstacleLayers`) comes within `clearance` of it. Trigger
// colliders are neither ground nor obstacles (doorway triggers must not block the way). The grid
// changes only when scanned: a scan bumps `version`, which movers use to plan again.
//
// Nodes are numbered x + y * width from the lower-left corner; a node's centre is
// origin + ((x + 0.5) * nodeSize, (y + 0.5) * nodeSize). Neighbours are the eight around a node;
// a diagonal step needs both nodes beside it walkable (no cutting past a table's corner).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class RandomState;

struct GridGraphSettings {
  std::string name;
  Vec2 origin{};           // world position of the grid's lower-left corner
  int width = 0;           // nodes across
  int height = 0;          // nodes up
  float nodeSize = 0.25f;  // world units per node side
  // Colliders on these layers are the floor. Without ground every node inside the grid counts.
  uint32_t groundMask = 1u << 0;
  bool needsGround = true;
  // Object layers (by name, see LayerMask) whose colliders block nodes; unknown names are logged
  // at each scan and skipped.
  std::vector<std::string> obstacleLayers;
  // How far from a node's centre an obstacle still blocks it (world units); 0: the centre only.
  float clearance = 0;
};

class GridGraph {
 public:
  explicit GridGraph(GridGraphSettings settings);

  const GridGraphSettings& settings() const { return settings_; }
  const std::string& name() const { return settings_.name; }
  int width() const { return settings_.width; }
  int height() const { return settings_.height; }
  int nodeCount() const { return settings_.width * settings_.height; }
  float nodeSize() const { return settings_.nodeSize; }
  // Scans so far; 0 before the first.
  uint32_t version() const { return version_; }

  // Reads the world's colliders into the grid and bumps the version.
  void Scan();
  // Changes the layout; takes effect (and the grid is cleared) at the next scan.
  void SetSettings(GridGraphSettings settings) { pending_ = std::move(settings); }
  // Opens or closes one node by hand (a door shut for a moment, a tool's grid) until the next
  // scan; bumps the version like a scan so walkers plan again.
  void SetWalkable(int node, bool walkable);

  bool InBounds(int x, int y) const {
    return x >= 0 && y >= 0 && x < settings_.width && y < settings_.height;
  }
  bool IsWalkable(int node) const {
    return node >= 0 && node < nodeCount() && walkable_[static_cast<size_t>(node)] != 0;
  }
  bool IsWalkable(int x, int y) const {
    return InBounds(x, y) && walkable_[static_cast<size_t>(Index(x, y))] != 0;
  }
  int Index(int x, int y) const { return x + y * settings_.width; }
  int X(int node) const { return node % settings_.width; }
  int Y(int node) const { return node / settings_.width; }
  Vec2 NodeCenter(int node) const;
  // The node whose square holds the point; nullopt outside the grid.
  std::optional<int> NodeAt(Vec2 world) const;
  // The walkable node nearest to the point (by centre distance), the point's own when it is
  // walkable; nullopt when no node is walkable.
  std::optional<int> NearestWalkable(Vec2 world) const;
  int walkableCount() const { return static_cast<int>(WalkableNodes().size()); }
  // A uniformly random walkable node; nullopt when there is none.
  std::optional<int> RandomWalkableNode(RandomState& random) const;
  // Any node, walkable or not; nullopt for an empty grid.
  std::optional<int> RandomNode(RandomState& random) const;

  // Whether a straight walk between two walkable nodes' centres crosses only walkable nodes
  // (used to shorten paths).
  bool StraightWalkable(int from, int to) const;

  // The eight steps: the four straight ones first, then the diagonals.
  static constexpr int kStepX[8] = {1, -1, 0, 0, 1, -1, 1, -1};
  static constexpr int kStepY[8] = {0, 0, 1, -1, 1, 1, -1, -1};
  // Per node, bit k set when step k may be taken from it (the node it leads to is walkable and,
  // for a diagonal, so are both nodes beside it). Made on first use after a change.
  const uint8_t* StepMasks() const;

 private:
  void MarkColliders(uint32_t mask, bool ground);
  const std::vector<int>& WalkableNodes() const;

  GridGraphSettings settings_;
  std::optional<GridGraphSettings> pending_;
  std::vector<uint8_t> walkable_;
  mutable std::vector<int> walkableNodes_;  // rebuilt on demand after a change
  mutable bool walkableListValid_ = false;
  mutable std::vector<uint8_t> steps_;
  mutable bool stepsValid_ = false;
  uint32_t version_ = 0;
};

}  // namespace eng
