#include "engine/world/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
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

namespace {

// Keeps the part of `shape` on the left of a -> b (the inner side of a counter-clockwise edge).
void ClipByEdge(std::vector<ClipVertex>& shape, Vec2 a, Vec2 b) {
  std::vector<ClipVertex> next;
  next.reserve(shape.size() + 2);
  {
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
  }
  shape.swap(next);
}

std::vector<ClipVertex> ClipToOutline(const WorldQuad& quad, const std::vector<Vec2>& outline) {
  std::vector<ClipVertex> shape;
  for (int k = 0; k < 4; ++k) shape.push_back({quad.position[k], quad.uv[k]});
  // The quad's corners may run either way round; the clip keeps what lies on the outline's
  // inner side, which needs both the same way.
  std::vector<Vec2> corners(quad.position, quad.position + 4);
  if (SignedArea(corners) < 0) std::reverse(shape.begin(), shape.end());
  for (size_t e = 0; e < outline.size() && !shape.empty(); ++e)
    ClipByEdge(shape, outline[e], outline[(e + 1) % outline.size()]);
  return shape;
}

void AppendFan(const WorldQuad& quad, const std::vector<ClipVertex>& shape,
               std::vector<WorldQuad>& out) {
  // The cut shape is convex, so the fan's corners taken four at a time (the first and three in a
  // row) are convex quads too: two triangles per quad, a doubled corner only for an odd one out.
  for (size_t i = 1; i + 1 < shape.size(); i += 2) {
    WorldQuad q = quad;
    const size_t last = std::min(i + 2, shape.size() - 1);
    const ClipVertex* fan[4] = {&shape[0], &shape[i], &shape[i + 1], &shape[last]};
    for (int k = 0; k < 4; ++k) {
      q.position[k] = fan[k]->p;
      q.uv[k] = fan[k]->uv;
    }
    out.push_back(q);
  }
}

}  // namespace

void ClipQuadToConvex(const WorldQuad& quad, const std::vector<Vec2>& outline,
                      std::vector<WorldQuad>& out) {
  AppendFan(quad, ClipToOutline(quad, outline), out);
}

void ClipQuadToMask(const WorldQuad& quad, const SpriteMask& mask, std::vector<WorldQuad>& out) {
  const std::vector<Vec2> outline = mask.WorldOutline();
  std::vector<ClipVertex> shape = ClipToOutline(quad, outline);
  if (shape.size() < 3) return;
  // Most of the window is a plain rectangle of the picture: drawn as one upright quad (which
  // renderers copy fast) with only the rim cut into triangles. Only for an upright picture
  // under an upright window.
  const Vec2* p = quad.position;
  const bool upright =
      (p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y) ||
      (p[0].y == p[1].y && p[2].y == p[3].y && p[1].x == p[2].x && p[0].x == p[3].x);
  const Transform* t = mask.transform();
  if (!upright || std::fabs(t->rotation()) > 1e-4f) return AppendFan(quad, shape, out);
  const Vec3 centre = t->position(), scale = t->lossyScale();
  // Half the side of the square inside the outline's polygon (its inner radius is r cos(pi/n)).
  const float inner = mask.radius * std::cos(kPi / static_cast<float>(outline.size())) * 0.7071f;
  const float qx0 = std::min(p[0].x, p[2].x), qx1 = std::max(p[0].x, p[2].x);
  const float qy0 = std::min(p[0].y, p[2].y), qy1 = std::max(p[0].y, p[2].y);
  const float x0 = std::max(qx0, centre.x - inner * std::fabs(scale.x));
  const float x1 = std::min(qx1, centre.x + inner * std::fabs(scale.x));
  const float y0 = std::max(qy0, centre.y - inner * std::fabs(scale.y));
  const float y1 = std::min(qy1, centre.y + inner * std::fabs(scale.y));
  if (x1 - x0 < 1e-4f || y1 - y0 < 1e-4f) return AppendFan(quad, shape, out);
  auto uvAt = [&](Vec2 at) {
    // The quad is upright: its texture coordinates run along x and y separately.
    const float tx = (at.x - p[0].x) / (p[2].x - p[0].x), ty = (at.y - p[0].y) / (p[2].y - p[0].y);
    return Vec2{quad.uv[0].x + (quad.uv[2].x - quad.uv[0].x) * tx,
                quad.uv[0].y + (quad.uv[2].y - quad.uv[0].y) * ty};
  };
  WorldQuad middle = quad;
  const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  for (int k = 0; k < 4; ++k) {
    middle.position[k] = corners[k];
    middle.uv[k] = uvAt(corners[k]);
  }
  out.push_back(middle);
  // The rim around it, in four convex pieces: left, right, and above and below the middle.
  struct Cut {
    Vec2 a, b;
  };
  const std::vector<std::vector<Cut>> pieces = {
      {{{x0, 0}, {x0, 1}}},
      {{{x1, 1}, {x1, 0}}},
      {{{x0, 1}, {x0, 0}}, {{x1, 0}, {x1, 1}}, {{0, y1}, {1, y1}}},
      {{{x0, 1}, {x0, 0}}, {{x1, 0}, {x1, 1}}, {{1, y0}, {0, y0}}},
  };
  for (const auto& cuts : pieces) {
    std::vector<ClipVertex> piece = shape;
    for (const Cut& c : cuts) ClipByEdge(piece, c.a, c.b);
    AppendFan(quad, piece, out);
  }
}

}  // namespace eng
