#pragma once
// A round window in the world: sprite renderers told to show only inside it (a magnifying
// lens) draw just the part of their picture that lies in the circle. The circle sits on the
// object's position with `radius` world units before the transform, so scaling the object makes
// it an ellipse and moving it moves the window. Done by cutting the sprite's geometry, so every
// renderer draws it alike. A renderer whose mask is disabled, inactive or destroyed shows nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

struct WorldQuad;

class SpriteMask : public Component {
 public:
  float radius = 1;
  // Sides of the polygon that stands for the circle (32: under half a pixel off at 100 pixels).
  int segments = 32;

  // Whether the mask currently cuts anything (enabled on an active object).
  bool IsShowing() const;
  // The window's outline in world space, counter-clockwise.
  std::vector<Vec2> WorldOutline() const;
  bool ContainsWorldPoint(Vec2 world) const;
};

// Cuts a quad (a convex shape with texture coordinates) by a convex outline and appends what is
// left as a fan of convex quads sharing the first corner. Appends nothing when they do not meet.
void ClipQuadToConvex(const WorldQuad& quad, const std::vector<Vec2>& outline,
                      std::vector<WorldQuad>& out);

// The same cut by a mask's window. An upright picture under an upright window comes out as one
// upright quad for the middle of the window (renderers copy those fast) and fans for the rim.
void ClipQuadToMask(const WorldQuad& quad, const SpriteMask& mask, std::vector<WorldQuad>& out);

}  // namespace eng
