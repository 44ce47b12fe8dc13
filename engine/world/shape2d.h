#pragma once
// A collider's outline in world space, the common form every 2D query and trigger test works on:
// either a circle, or a set of closed paths filled by the even-odd rule (a box is one path of four
// points; a polygon shaped from a sprite may have several, holes included).
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Shape2D {
  bool circle = false;
  Vec2 center{};
  float radius = 0;
  std::vector<std::vector<Vec2>> paths;
  Rect aabb{};

  static Shape2D Circle(Vec2 center, float radius);
  static Shape2D Polygon(std::vector<std::vector<Vec2>> paths);
  // A rectangle of `size` centred on `center`, turned by `degrees`.
  static Shape2D Box(Vec2 center, Vec2 size, float degrees);

  void ComputeBounds();
  bool Contains(Vec2 p) const;
  // First crossing of the segment origin → origin + delta: fraction 0..1 and outward normal.
  // A segment that starts inside hits at fraction 0 with the normal against the direction.
  bool Raycast(Vec2 origin, Vec2 delta, float& fraction, Vec2& normal) const;
};

// Whether two shapes share any area (touching edges count).
bool Overlaps(const Shape2D& a, const Shape2D& b);

// Even-odd point test over a set of closed paths.
bool PathsContain(const std::vector<std::vector<Vec2>>& paths, Vec2 p);
// Signed area of a closed path (positive when counter-clockwise with y up).
float SignedArea(const std::vector<Vec2>& path);

}  // namespace eng
