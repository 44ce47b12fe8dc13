#pragma once
// SHELL: the home's link to the path-finding grid graph, until the engine's graph lands. The
// home rescans the whole graph after it was built and after each area unlock, because walkable
// ground and obstacles come from the areas' colliders and layers; here a rescan only counts and
// records itself in `calls`.
//
// The graph must fill this interface:
//   Scan()       a full rescan of every graph from the world's colliders and layers
//   version()    the number of full scans so far
#include "game/util/shell_calls.h"

class HomePathGraph {
 public:
  static void Scan() {
    ++version_;
    calls.Record("Scan");
  }
  static int version() { return version_; }

  static inline ShellCalls calls;

 private:
  static inline int version_ = 0;
};
