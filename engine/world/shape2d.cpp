/*
 * Geometry behind overlap, containment and ray tests on circles and path sets. The factories fill
 * a shape and then compute its bounding box, which Contains and Overlaps use to reject distant
 * input before any exact work. Code that changes center, radius or paths directly must call
 * ComputeBounds again, or those tests go by the old box. Overlaps picks a routine by shape kind,
 * and the path routines share the edge walk and the even-odd test.
 */
#include "engine/world/shape2d.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

float DistanceSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // A zero-length segment has no direction to project on, so it is treated as the point a.
  float t = len2 > 0 ? mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0;
  return (a + ab * t - p).SqrLength();
}

// Segment p + r*t against q + s*u; t and u in [0, 1].
bool SegmentHit(Vec2 p, Vec2 r, Vec2 q, Vec2 s, float& t) {
  float denom = Vec2::Cross(r, s);
  if (std::fabs(denom) < 1e-12f) return false;
  Vec2 qp = q - p;
  t = Vec2::Cross(qp, s) / denom;
  float u = Vec2::Cross(qp, r) / denom;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool SegmentsCross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  // The sign tells on which side of the line through o and a the point b lies. Opposite signs for
  // both ends, on both segments, mean a proper crossing; zero means on the line, which onSeg
  // settles below.
  auto side = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
  float d1 = side(b0, b1, a0), d2 = side(b0, b1, a1), d3 = side(a0, a1, b0), d4 = side(a0, a1, b1);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  auto onSeg = [](Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
  };
  return (d1 == 0 && onSeg(b0, b1, a0)) || (d2 == 0 && onSeg(b0, b1, a1)) ||
         (d3 == 0 && onSeg(a0, a1, b0)) || (d4 == 0 && onSeg(a0, a1, b1));
}

template <class Fn>
void ForEachEdge(const std::vector<std::vector<Vec2>>& paths, Fn&& fn) {
  for (const auto& path : paths) {
    size_t n = path.size();
    if (n < 2) continue;
    // j trails i by one and starts at the last point, so the closing edge comes first. A true
    // result from fn ends the whole walk.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if (fn(path[j], path[i])) return;
  }
}

bool CirclePaths(Vec2 c, float r, const std::vector<std::vector<Vec2>>& paths) {
  // Covers a circle lying wholly inside the area, where no edge need be within reach.
  if (PathsContain(paths, c)) return true;
  bool hit = false;
  float r2 = r * r;
  ForEachEdge(paths, [&](Vec2 a, Vec2 b) { return hit = DistanceSqToSegment(c, a, b) <= r2; });
  return hit;
}

bool PathsPaths(const Shape2D& a, const Shape2D& b) {
  bool hit = false;
  ForEachEdge(a.paths, [&](Vec2 a0, Vec2 a1) {
    Rect ea{std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::fabs(a1.x - a0.x),
            std::fabs(a1.y - a0.y)};
    // An edge clear of b's box cannot cross any of b's edges, which saves the inner walk.
    if (ea.xMax() < b.aabb.xMin() || ea.xMin() > b.aabb.xMax() || ea.yMax() < b.aabb.yMin() ||
        ea.yMin() > b.aabb.yMax())
      return false;
    ForEachEdge(b.paths, [&](Vec2 b0, Vec2 b1) { return hit = SegmentsCross(a0, a1, b0, b1); });
    return hit;
  });
  if (hit) return true;
  // No edges cross: one lies wholly inside the other (or they are apart).
  for (const auto& p : a.paths)
    if (!p.empty() && PathsContain(b.paths, p[0])) return true;
  // The test runs both ways, as either shape may be the inner one. One point per path is enough,
  // since a path that crosses no edge stays on one side.
  for (const auto& p : b.paths)
    if (!p.empty() && PathsContain(a.paths, p[0])) return true;
  return false;
}

}  // namespace

Shape2D Shape2D::Circle(Vec2 center, float radius) {
  Shape2D s;
  s.circle = true;
  s.center = center;
  s.radius = std::fabs(radius);
  s.ComputeBounds();
  return s;
}

Shape2D Shape2D::Polygon(std::vector<std::vector<Vec2>> paths) {
  Shape2D s;
  s.paths = std::move(paths);
  s.ComputeBounds();
  return s;
}

Shape2D Shape2D::Box(Vec2 center, Vec2 size, float degrees) {
  Matrix2D m = Matrix2D::TRS(center, degrees, {1, 1});
  float hx = size.x / 2, hy = size.y / 2;
  return Polygon({{m.MultiplyPoint({-hx, -hy}), m.MultiplyPoint({hx, -hy}),
                   m.MultiplyPoint({hx, hy}), m.MultiplyPoint({-hx, hy})}});
}

void Shape2D::ComputeBounds() {
  if (circle) {
    aabb = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    return;
  }
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  bool any = false;
  for (const auto& path : paths)
    for (Vec2 p : path) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      any = true;
    }
  aabb = any ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
}

bool PathsContain(const std::vector<std::vector<Vec2>>& paths, Vec2 p) {
  bool inside = false;
  for (const auto& path : paths) {
    size_t n = path.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vec2 a = path[i], b = path[j];
      // The first test skips horizontal edges, so b.y - a.y is not zero in the division. In a
      // square from (0, 0) to (2, 2), the point (1, 1) has only the edge at x = 2 to its right:
      // one flip, inside.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
  }
  return inside;
}

float SignedArea(const std::vector<Vec2>& path) {
  float area = 0;
  for (size_t i = 0, n = path.size(), j = n - 1; i < n; j = i++)
    area += Vec2::Cross(path[j], path[i]);
  return area / 2;
}

bool Shape2D::Contains(Vec2 p) const {
  if (!aabb.Contains(p)) return false;
  if (circle) return (p - center).SqrLength() <= radius * radius;
  return PathsContain(paths, p);
}

bool Shape2D::Raycast(Vec2 origin, Vec2 delta, float& fraction, Vec2& normal) const {
  if (Contains(origin)) {
    fraction = 0;
    normal = -delta.Normalized();
    return true;
  }
  if (circle) {
    Vec2 f = origin - center;
    float a = delta.SqrLength(), b = 2 * Vec2::Dot(f, delta), c = f.SqrLength() - radius * radius;
    float disc = b * b - 4 * a * c;
    if (a <= 0 || disc < 0) return false;
    // The smaller root is the entry point. From (-3, 0) with delta (6, 0) against a unit circle at
    // (0, 0): a = 36, b = -36, c = 8, disc = 144, t = 1/3, which is x = -1.
    float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (origin + delta * t - center).Normalized();
    return true;
  }
  // Above any fraction SegmentHit accepts, so it still marks a miss after the walk.
  float best = 2;
  Vec2 bestEdge{};
  ForEachEdge(paths, [&](Vec2 a, Vec2 b) {
    float t;
    if (SegmentHit(origin, delta, a, b - a, t) && t < best) {
      best = t;
      bestEdge = b - a;
    }
    // Keeps the walk going, because a later edge may be nearer.
    return false;
  });
  if (best > 1) return false;
  fraction = best;
  Vec2 n = Vec2{bestEdge.y, -bestEdge.x}.Normalized();
  normal = Vec2::Dot(n, delta) > 0 ? -n : n;  // face the incoming ray whatever the winding
  return true;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  if (a.aabb.xMax() < b.aabb.xMin() || b.aabb.xMax() < a.aabb.xMin() ||
      a.aabb.yMax() < b.aabb.yMin() || b.aabb.yMax() < a.aabb.yMin())
    return false;
  if (a.circle && b.circle) {
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= r * r;
  }
  if (a.circle) return CirclePaths(a.center, a.radius, b.paths);
  if (b.circle) return CirclePaths(b.center, b.radius, a.paths);
  return PathsPaths(a, b);
}

}  // namespace eng
