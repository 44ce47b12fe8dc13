#pragma once
// The visible part of a radial fill (a clock-hand sweep over a picture's rectangle), shared by UI
// images and world sprites.
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Points of the visible region of a radial fill over `rect`: the centre first, then the outline
// from the start direction around by amount * 360 degrees (corners included), a fan of triangles
// (centre, i, i + 1). Origin 0 bottom, 1 right, 2 top, 3 left. Empty for an amount of 0.
std::vector<Vec2> RadialFillOutline(const Rect& rect, float amount, int origin, bool clockwise);

}  // namespace eng
