#pragma once
// Walks its object along a planned path over one of the App's grid graphs (PathGraphs), at a
// steady speed, once per frame. Set a destination and it plans at once and follows by itself; it
// plans again when the destination changes and when its graph has been rescanned.
//
// A destination that cannot be reached (walled off, or off the walkable grid) is replaced by the
// closest point the walker can reach: the walk ends there and counts as arrived, with a remaining
// distance of exactly 0 and one warning in the log per such destination. A walker never walks
// forever toward a place it cannot get to.
//
// The object's z is kept; paths are planned in x and y.
#include <limits>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/path/grid_path_search.h"

namespace eng {

class GridGraph;

class PathMover : public Component {
 public:
  // The graph to walk on (PathGraphs); empty: the first graph.
  std::string graphName;
  float speed = 1.5f;  // world units per second
  // Shorten the grid's zig-zags into straight pieces where the way is clear.
  bool shortenPaths = true;

  // Off: the walker stands still (seated, cooking) and keeps its path and destination.
  bool canMove() const { return canMove_; }
  void SetCanMove(bool on) { canMove_ = on; }

  // Sets where to go and plans the way there (again only when it differs from the last one).
  void SetDestination(Vec3 destination);
  const std::optional<Vec3>& destination() const { return destination_; }
  // Forgets the destination and the path; the walker stops where it is.
  void ClearDestination();
  // Plans from the current position now.
  void SearchPath();
  // Puts the walker at `position` at once, without walking, and plans from there if it has a
  // destination.
  void Teleport(Vec3 position);

  // World units left along the path; 0 once arrived; infinity while there is no path.
  float remainingDistance() const { return remaining_; }
  // The end of the path has been reached (the destination, or the closest reachable point).
  bool reachedEndOfPath() const { return reached_; }
  // Arrived, and the last plan reached the destination itself.
  bool reachedDestination() const { return reached_ && path_.complete; }
  // Whether the last plan reached the destination (false: it ends at the closest point).
  bool destinationReachable() const { return path_.complete; }
  bool hasPath() const { return path_.found; }
  const GridPath& path() const { return path_; }
  // Movement over the last frame, world units per second (zero while standing).
  Vec2 velocity() const { return velocity_; }

 protected:
  void Update() override;

 private:
  GridGraph* Graph();
  void Recount();

  bool canMove_ = true;
  std::optional<Vec3> destination_;
  GridPath path_;
  size_t next_ = 0;  // index in path_.points of the point walked toward
  uint32_t plannedVersion_ = 0;
  const GridGraph* plannedGraph_ = nullptr;
  bool needsPlan_ = false;
  bool reached_ = false;
  float remaining_ = std::numeric_limits<float>::infinity();
  Vec2 velocity_{};
  // The destination last warned about as unreachable, so the log says it once.
  std::optional<Vec3> warnedFor_;
  bool warnedNoGraph_ = false;
};

}  // namespace eng
