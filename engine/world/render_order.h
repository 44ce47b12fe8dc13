#pragma once
// Draw order of world renderers. Renderers are compared level by level: first as the outermost
// sorting group they belong to (or themselves), by sorting layer, then order in layer, then
// distance from the camera (farther first: larger z), then creation order; renderers inside the
// same group are then compared the same way inside it.
#include <vector>

#include "engine/world/renderer2d.h"

namespace eng {

class Camera;

// Enabled renderers the camera sees (layer in its culling mask, bounds overlapping its view), in
// draw order: first drawn first.
std::vector<Renderer2D*> GatherVisibleRenderers(const Camera& camera);
// The quads of those renderers in draw order.
void GatherWorldQuads(const Camera& camera, std::vector<WorldQuad>& out);
// Sorts any set of renderers into draw order (first drawn first).
void SortForDrawing(std::vector<Renderer2D*>& renderers);
// True when `a` is drawn before (below) `b`.
bool DrawsBefore(const Renderer2D& a, const Renderer2D& b);

// How a renderer sorts against things outside its groups: the sorting layer value, order and
// world z of its outermost sorting group, or its own when it has none.
struct OuterSorting {
  int layer = 0;
  int order = 0;
  float z = 0;
};
OuterSorting OuterSortingOf(const Renderer2D& r);

}  // namespace eng
