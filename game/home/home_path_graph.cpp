/*
 * Sets up the home's path grid and rescans it; without a path-finding system Scan still records
 * its call and version returns 0.
 */
#include "game/home/home_path_graph.h"

#include "engine/path/path_graphs.h"
#include "game/home/home_templates.h"

namespace {

// The café spans x -5.4 … 5.4 and y -8.6 … 7.6 world units; the grid has a node's margin.
constexpr float kNodeSize = 0.25f;
const eng::Vec2 kOrigin{-5.65f, -8.85f};
// 46 nodes of 0.25 span 11.5 units, from x -5.65 to 5.85; 67 span 16.75, from y -8.85 to 7.9, past
// the café's edges.
constexpr int kWidth = 46;
constexpr int kHeight = 67;

}  // namespace

void HomePathGraph::Declare() {
  eng::GridGraphSettings s;
  s.name = kName;
  s.origin = kOrigin;
  s.width = kWidth;
  s.height = kHeight;
  s.nodeSize = kNodeSize;
  s.obstacleLayers = {home_templates::kFurnitureLayerName};
  if (auto* graphs = eng::PathGraphs::Get()) graphs->AddGridGraph(s);
}

void HomePathGraph::Scan() {
  if (auto* graphs = eng::PathGraphs::Get()) graphs->ScanAll();
  calls.Record("Scan");
}

int HomePathGraph::version() {
  auto* graphs = eng::PathGraphs::Find();
  return graphs ? static_cast<int>(graphs->scanCount()) : 0;
}
