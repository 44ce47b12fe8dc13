/*
 * Moves an object along a path planned by the search its graph shares with other walkers.
 * SetDestination and Teleport plan at once through SearchPath, which fills path_ and sets next_,
 * the point to head for. Update then plans again if a plan is still owed or the graph has changed,
 * spends the frame's step on the points from next_ on, and has Recount refresh the remaining
 * distance.
 */
#include "engine/path/path_mover.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/path/grid_graph.h"
#include "engine/path/path_graphs.h"

namespace eng {

namespace {

std::string Point(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
  return buf;
}

}  // namespace

GridGraph* PathMover::Graph() {
  PathGraphs* graphs = PathGraphs::Find();
  GridGraph* g = graphs ? graphs->Resolve(graphName) : nullptr;
  if (!g && !warnedNoGraph_) {
    warnedNoGraph_ = true;
    LogWarning("PathMover " + name() + ": no path graph \"" + graphName + "\" to walk on");
  }
  return g;
}

void PathMover::SetDestination(Vec3 destination) {
  // Repeating the same x and y each frame costs no search while a found path stands; z is not
  // compared.
  if (destination_ && destination_->x == destination.x && destination_->y == destination.y &&
      !needsPlan_ && path_.found)
    return;
  destination_ = destination;
  SearchPath();
}

void PathMover::ClearDestination() {
  destination_.reset();
  path_.Clear();
  next_ = 0;
  reached_ = false;
  needsPlan_ = false;
  remaining_ = std::numeric_limits<float>::infinity();
  velocity_ = {};
}

void PathMover::Teleport(Vec3 position) {
  transform()->SetPosition(position);
  path_.Clear();
  next_ = 0;
  reached_ = false;
  velocity_ = {};
  remaining_ = std::numeric_limits<float>::infinity();
  if (destination_) SearchPath();
}

void PathMover::SearchPath() {
  // Set before the checks, so an early return leaves the plan owed and Update tries again.
  needsPlan_ = true;
  if (!destination_) return;
  GridGraph* g = Graph();
  PathGraphs* graphs = PathGraphs::Find();
  GridPathSearch* search = g && graphs ? graphs->SearchFor(*g) : nullptr;
  if (!search) return;  // tried again each frame until a graph exists
  needsPlan_ = false;
  // Update compares these two with the graph to notice a rescan or a different graph under the
  // name.
  plannedGraph_ = g;
  plannedVersion_ = g->version();
  reached_ = false;
  Vec2 from = transform()->position().xy(), to = destination_->xy();
  if (!search->Find(from, to, path_, shortenPaths)) {
    // Nothing walkable at all: there is nowhere to go, so the walker has arrived where it is.
    reached_ = true;
    remaining_ = 0;
    next_ = 0;
    if (warnedFor_ != destination_) {
      warnedFor_ = destination_;
      LogWarning("PathMover " + name() + ": graph " + g->name() + " has no walkable node");
    }
    return;
  }
  // The walker starts inside the first node: head straight for the second point.
  next_ = path_.points.size() > 1 ? 1 : 0;
  // Shares warnedFor_ with the warning above, so replanning after each rescan does not repeat the
  // message for one destination.
  if (!path_.complete && warnedFor_ != destination_) {
    warnedFor_ = destination_;
    LogWarning("PathMover " + name() + ": " + Point(to) + " cannot be reached; walking to " +
               Point(path_.points.back()) + ", the closest reachable point");
  }
  Recount();
}

void PathMover::Recount() {
  const auto& pts = path_.points;
  if (next_ >= pts.size()) {
    remaining_ = 0;
    return;
  }
  Vec2 at = transform()->position().xy();
  float d = Vec2::Distance(at, pts[next_]);
  for (size_t i = next_ + 1; i < pts.size(); ++i) d += Vec2::Distance(pts[i - 1], pts[i]);
  remaining_ = d;
  // Already on the last point, as when sent to its own position: arrived without a step.
  if (d == 0) reached_ = true;
}

void PathMover::Update() {
  velocity_ = {};
  if (!destination_) return;
  PathGraphs* graphs = PathGraphs::Find();
  GridGraph* g = graphs ? graphs->Resolve(graphName) : nullptr;
  // A rescan may have moved the walls: plan again from here.
  if (needsPlan_ || (g && (g != plannedGraph_ || g->version() != plannedVersion_))) SearchPath();
  // Comes after the planning, so a walker held still keeps its path up to date.
  if (!canMove_ || reached_ || !path_.found) return;
  float dt = Time::deltaTime();
  float step = speed * dt;
  Vec3 pos = transform()->position();
  Vec2 at = pos.xy(), start = at;
  const auto& pts = path_.points;
  // One frame can pass several points: with step 0.5 and points 0.2 and 0.6 along the way, the
  // first uses 0.2 and the other 0.3 covers 0.3 / 0.4 of the next piece. In the else branch d is
  // greater than a positive step, so the division is never by zero.
  while (step > 0 && next_ < pts.size()) {
    Vec2 to = pts[next_];
    float d = Vec2::Distance(at, to);
    if (d <= step) {
      at = to;
      step -= d;
      ++next_;
    } else {
      at = at + (to - at) * (step / d);
      step = 0;
    }
  }
  transform()->SetPosition({at.x, at.y, pos.z});
  // With dt at 0 the velocity stays at the zero set on entry.
  if (dt > 0) velocity_ = (at - start) / dt;
  if (next_ >= pts.size()) {
    reached_ = true;
    remaining_ = 0;
    return;
  }
  Recount();
}

}  // namespace eng
