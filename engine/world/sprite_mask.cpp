#include "engine/world/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/renderer2d.h"

namespace eng {

namespace {

struct ClipVertex {
  Vec2 p, uv;
};

float Cross(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float SignedArea(const std::vector<Vec2>& poly) {
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

}  // namespace

bool SpriteMask::IsShowing() const {
  return enabled() && gameObject()->activeInHierarchy();
}

std::vector<Vec2> SpriteMask::WorldOutline() const {
  const Matrix2D& m = transform()->localToWorld();
  const int n = segments < 3 ? 3 : segments;
  std::vector<Vec2> outline;
  outline.reserve(n);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    outline.push_back(m.MultiplyPoint({radius * std::cos(a), radius * std::sin(a)}));
  }
  // A mirrored transform turns the outline round; the clipper wants it counter-clockwise.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  return outline;
}

bool SpriteMask::ContainsWorldPoint(Vec2 world) const {
  Vec2 local = transform()->worldToLocal().MultiplyPoint(world);
  return local.x * local.x + local.y * local.y <= radius * radius;
}

void ClipQuadToConvex(const WorldQuad& quad, const std::vector<Vec2>& outline,
                      std::vector<WorldQuad>& out) {
  std::vector<ClipVertex> shape, next;
  for (int k = 0; k < 4; ++k) shape.push_back({quad.position[k], quad.uv[k]});
  // The quad's corners may run either way round; the clip keeps what lies on the outline's
  // inner side, which needs both the same way.
  std::vector<Vec2> corners(quad.position, quad.position + 4);
  if (SignedArea(corners) < 0) std::reverse(shape.begin(), shape.end());
  for (size_t e = 0; e < outline.size() && !shape.empty(); ++e) {
    const Vec2 a = outline[e], b = outline[(e + 1) % outline.size()];
    next.clear();
    for (size_t i = 0; i < shape.size(); ++i) {
      const ClipVertex& cur = shape[i];
      const ClipVertex& prev = shape[(i + shape.size() - 1) % shape.size()];
      const float dc = Cross(a, b, cur.p), dp = Cross(a, b, prev.p);
      if ((dc >= 0) != (dp >= 0)) {
        const float t = dp / (dp - dc);
        next.push_back(
            {{prev.p.x + (cur.p.x - prev.p.x) * t, prev.p.y + (cur.p.y - prev.p.y) * t},
             {prev.uv.x + (cur.uv.x - prev.uv.x) * t, prev.uv.y + (cur.uv.y - prev.uv.y) * t}});
      }
      if (dc >= 0) next.push_back(cur);
    }
    shape.swap(next);
  }
  for (size_t i = 1; i + 1 < shape.size(); ++i) {
    WorldQuad q = quad;
    const ClipVertex* fan[4] = {&shape[0], &shape[i], &shape[i + 1], &shape[i + 1]};
    for (int k = 0; k < 4; ++k) {
      q.position[k] = fan[k]->p;
      q.uv[k] = fan[k]->uv;
    }
    out.push_back(q);
  }
}

}  // namespace eng
