#pragma once
// The home's path-finding grid: one graph over the whole café, walkable where an open area's
// floor lies (layer 0) and blocked by furniture. The home rescans it after it was built and after
// each area unlock, since opening an area turns its floor into ground; each rescan is also
// recorded in `calls`, in the run-wide order of the managers' logs.
#include "game/util/shell_calls.h"

class HomePathGraph {
 public:
  static constexpr const char* kName = "home";
  // Adds the café's graph to the running App's path finding (the main scene calls it once).
  static void Declare();
  // A full rescan of every graph.
  static void Scan();
  // Full scans so far in the running App.
  static int version();

  static inline ShellCalls calls;
};
