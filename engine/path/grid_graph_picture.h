#pragma once
// A grid graph as a picture, for looking at a scan: one square of `pixelsPerNode` pixels per
// node, walkable nodes light green, blocked ones dark, the top row of the picture the grid's top.
#include "engine/render/sprite.h"

namespace eng {

class GridGraph;

Image DrawGridGraph(const GridGraph& graph, int pixelsPerNode = 4);

}  // namespace eng
