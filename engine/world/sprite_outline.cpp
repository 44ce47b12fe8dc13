/*
 * Turns the opaque pixels of a picture into simplified closed polygons. Alpha is thresholded into
 * a mask, the mask's pixel sides become directed edges, and these are linked into loops that lose
 * their straight points, then small wiggles, before tiny ones are dropped. For a sprite this runs
 * on its rect, with rescaling when the texture holds a reduced image, and the paths end up in y-up
 * units around the pivot.
 */
#include "engine/world/sprite_outline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/world/shape2d.h"

namespace eng {

namespace {

struct Edge {
  int from, to;  // lattice vertex ids: y * (w + 1) + x
  bool used = false;
};

// Boundary edges between opaque and clear pixels, each pixel's edges running the same way round,
// so that the edges join into closed loops.
std::vector<Edge> BoundaryEdges(const std::vector<uint8_t>& mask, int w, int h) {
  // Pixels outside the mask count as clear, so a shape cut off by the border still gets edges
  // there and its loops close.
  auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y * w + x)];
  };
  auto id = [&](int x, int y) { return y * (w + 1) + x; };
  std::vector<Edge> edges;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      // A side shared by two opaque pixels is emitted by neither. A lone pixel with w = 1 gives
      // 1->0, 0->2, 2->3 and 3->1, each edge starting where another ends; LinkLoops relies on
      // that.
      if (!in(x, y - 1)) edges.push_back({id(x + 1, y), id(x, y)});
      if (!in(x - 1, y)) edges.push_back({id(x, y), id(x, y + 1)});
      if (!in(x, y + 1)) edges.push_back({id(x, y + 1), id(x + 1, y + 1)});
      if (!in(x + 1, y)) edges.push_back({id(x + 1, y + 1), id(x + 1, y)});
    }
  return edges;
}

// Follows edges from end to start until the loop returns to its first vertex, marking them used in
// `edges` itself. The closing point is not repeated.
std::vector<std::vector<Vec2>> LinkLoops(std::vector<Edge>& edges, int w) {
  std::unordered_multimap<int, size_t> outgoing;
  outgoing.reserve(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) outgoing.emplace(edges[i].from, i);
  // Undoes the vertex id: with w = 4, vertex 7 is (2, 1).
  auto point = [&](int v) {
    return Vec2{static_cast<float>(v % (w + 1)), static_cast<float>(v / (w + 1))};
  };

  std::vector<std::vector<Vec2>> loops;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (edges[start].used) continue;
    std::vector<Vec2> loop;
    size_t e = start;
    while (true) {
      edges[e].used = true;
      loop.push_back(point(edges[e].from));
      int v = edges[e].to;
      if (v == edges[start].from) break;
      // Where two opaque pixels touch only at a corner, two edges leave the vertex; taking the
      // first unused one keeps every edge in exactly one loop, which is all the even-odd fill
      // needs.
      auto [lo, hi] = outgoing.equal_range(v);
      size_t next = edges.size();
      for (auto it = lo; it != hi; ++it)
        if (!edges[it->second].used) {
          next = it->second;
          break;
        }
      if (next == edges.size()) break;  // cannot happen for a closed boundary; stop safely
      e = next;
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Keeps only the points where the direction changes.
std::vector<Vec2> DropStraightPoints(const std::vector<Vec2>& loop) {
  std::vector<Vec2> out;
  size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = loop[(i + n - 1) % n], cur = loop[i], next = loop[(i + 1) % n];
    // The cross product is zero while the direction holds, so the 10 lattice points around a 4 by
    // 1 run come down to its 4 corners.
    if (std::fabs(Vec2::Cross(cur - prev, next - cur)) > 1e-6f) out.push_back(cur);
  }
  return out;
}

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len = ab.Length();
  if (len < 1e-9f) return (p - a).Length();
  return std::fabs(Vec2::Cross(ab, p - a)) / len;
}

// Douglas-Peucker on the open run pts[first..last]; marks the points to keep.
void Simplify(const std::vector<Vec2>& pts, size_t first, size_t last, float tol,
              std::vector<bool>& keep) {
  if (last <= first + 1) return;
  float worst = -1;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    float d = DistanceToLine(pts[i], pts[first], pts[last]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tol) return;
  keep[at] = true;
  Simplify(pts, first, at, tol, keep);
  Simplify(pts, at, last, tol, keep);
}

std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float tol) {
  size_t n = loop.size();
  if (n < 4 || tol <= 0) return loop;
  // Split the loop at the point farthest from the first, simplify both halves.
  size_t far = 0;
  float best = -1;
  for (size_t i = 1; i < n; ++i) {
    float d = (loop[i] - loop[0]).SqrLength();
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<Vec2> ring(loop);
  // The first point is repeated at index n so the second half has an end to run to; the output
  // loop stops before it.
  ring.push_back(loop[0]);
  std::vector<bool> keep(ring.size(), false);
  // Only these are certain to stay. A single pixel at tolerance 1 has its other two corners 0.71
  // from the diagonal, so two points are left and TraceAlphaOutline discards the path.
  keep[0] = keep[far] = keep[n] = true;
  Simplify(ring, 0, far, tol, keep);
  Simplify(ring, far, n, tol, keep);
  std::vector<Vec2> out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(ring[i]);
  return out;
}

}  // namespace

std::vector<std::vector<Vec2>> TraceAlphaOutline(const Image& image, RectInt rect,
                                                 const OutlineOptions& options) {
  int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  int x1 = std::min(image.width, rect.x + rect.width),
      y1 = std::min(image.height, rect.y + rect.height);
  int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return {};
  // Kept as a float and compared strictly: at 0.1 the limit is 25.5, so alpha 26 counts and 25
  // does not.
  float limit = options.alphaThreshold * 255.0f;
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t src = (static_cast<size_t>(y0 + y) * image.width + (x0 + x)) * 4 + 3;
      mask[static_cast<size_t>(y * w + x)] = image.rgba[src] > limit;
    }
  auto edges = BoundaryEdges(mask, w, h);
  std::vector<std::vector<Vec2>> out;
  for (auto& loop : LinkLoops(edges, w)) {
    auto path = SimplifyLoop(DropStraightPoints(loop), options.tolerance);
    // Holes run the other way round from outer borders, so their area has the opposite sign; the
    // absolute value lets both through as separate paths.
    if (path.size() < 3 || std::fabs(SignedArea(path)) < options.minArea) continue;
    // Back to image coordinates when the rect was clipped.
    for (auto& p : path)
      p += Vec2{static_cast<float>(x0 - rect.x), static_cast<float>(y0 - rect.y)};
    out.push_back(std::move(path));
  }
  return out;
}

std::optional<std::vector<std::vector<Vec2>>> TraceSpriteOutline(const Sprite& sprite,
                                                                 const OutlineOptions& options) {
  if (!sprite.texture || !sprite.texture->image() || sprite.rect.width <= 0 ||
      sprite.rect.height <= 0 || sprite.pixelsPerUnit <= 0)
    return std::nullopt;
  const Texture& texture = *sprite.texture;
  if (!texture.reduced())
    return PixelPathsToSpriteUnits(TraceAlphaOutline(*texture.image(), sprite.rect, options),
                                   sprite);
  // A reduced stand-in is traced in its own pixels and the paths scaled to the picture's.
  const Image& image = *texture.image();
  const float sx = static_cast<float>(texture.width()) / static_cast<float>(image.width);
  const float sy = static_cast<float>(texture.height()) / static_cast<float>(image.height);
  const int x0 = static_cast<int>(static_cast<float>(sprite.rect.x) / sx);
  const int y0 = static_cast<int>(static_cast<float>(sprite.rect.y) / sy);
  const RectInt scaled{
      x0, y0, std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.rect.width) / sx))),
      std::max(1, static_cast<int>(std::ceil(static_cast<float>(sprite.rect.height) / sy)))};
  // Tolerance and minimum area count in reduced pixels here: with sx and sy at 2, a tolerance of 1
  // spans 2 of the picture's pixels.
  auto paths = TraceAlphaOutline(image, scaled, options);
  for (auto& path : paths)
    for (auto& p : path) p = {p.x * sx, p.y * sy};
  return PixelPathsToSpriteUnits(std::move(paths), sprite);
}

std::vector<std::vector<Vec2>> PixelPathsToSpriteUnits(std::vector<std::vector<Vec2>> paths,
                                                       const Sprite& sprite) {
  float ppu = sprite.pixelsPerUnit;
  float px = sprite.pivot.x * sprite.rect.width, py = sprite.pivot.y * sprite.rect.height;
  float hgt = static_cast<float>(sprite.rect.height);
  // The pivot is a fraction of the rect measured from the bottom, so y is flipped first: with
  // height 100, pivot 0.5 and 100 pixels per unit, the top edge y = 0 becomes 0.5. The flip also
  // reverses each path's winding.
  for (auto& path : paths)
    for (auto& p : path) p = {(p.x - px) / ppu, ((hgt - p.y) - py) / ppu};
  return paths;
}

}  // namespace eng
