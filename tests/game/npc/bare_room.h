#pragma once
// The floor of a bare room for NPC tests: the café's walking grid, open everywhere from
// (-10, -10) to (10, 0).
#include "engine/path/path_graphs.h"
#include "game/home/home_path_graph.h"

namespace npc_test {

inline void ScanBareRoom() {
  eng::GridGraphSettings floor;
  floor.name = HomePathGraph::kName;
  floor.origin = {-10, -10};
  floor.width = 80;
  floor.height = 40;
  floor.needsGround = false;
  eng::PathGraphs::Get()->AddGridGraph(floor).Scan();
}

}  // namespace npc_test
