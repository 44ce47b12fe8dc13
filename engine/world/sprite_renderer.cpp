#include "engine/world/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/radial_fill.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_mask.h"

namespace eng {

namespace {
Rect LocalRect(const Sprite& s) {
  Vec2 size = s.pixelsPerUnit > 0 ? s.size() : Vec2{};
  return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

Rect BoundsOf(const Matrix2D& m, const Vec2 corners[4]) {
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.MultiplyPoint(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

bool SpriteLocalQuad(const Sprite& s, bool flipX, bool flipY, Vec2 corners[4], Vec2 uv[4]) {
  if (!s.texture || s.rect.width <= 0 || s.rect.height <= 0 || s.pixelsPerUnit <= 0) return false;
  int tw = s.texture->width(), th = s.texture->height();
  if (tw <= 0 || th <= 0) return false;
  Rect r = LocalRect(s);
  // A flip mirrors the picture about the pivot, i.e. about the object's position.
  float x0 = flipX ? -r.xMax() : r.xMin(), x1 = flipX ? -r.xMin() : r.xMax();
  float y0 = flipY ? -r.yMax() : r.yMin(), y1 = flipY ? -r.yMin() : r.yMax();
  corners[0] = {x0, y0};
  corners[1] = {x0, y1};
  corners[2] = {x1, y1};
  corners[3] = {x1, y0};
  float u0 = static_cast<float>(s.rect.x) / tw,
        u1 = static_cast<float>(s.rect.x + s.rect.width) / tw;
  float vTop = static_cast<float>(s.rect.y) / th;
  float vBottom = static_cast<float>(s.rect.y + s.rect.height) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  uv[0] = {u0, vBottom};
  uv[1] = {u0, vTop};
  uv[2] = {u1, vTop};
  uv[3] = {u1, vBottom};
  return true;
}

Rect SpriteRenderer::localBounds() const {
  return sprite_ ? LocalRect(*sprite_) : Rect{};
}

Rect SpriteRenderer::bounds() const {
  const Matrix2D& m = transform()->localToWorld();
  if (!sprite_) {
    Vec2 p = m.MultiplyPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  Rect r = localBounds();
  Vec2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  if (flipX_ || flipY_)
    for (auto& c : corners) c = {flipX_ ? -c.x : c.x, flipY_ ? -c.y : c.y};
  return BoundsOf(m, corners);
}

void SpriteRenderer::AppendQuads(std::vector<WorldQuad>& out) const {
  if (!sprite_ || radialFill_ <= 0) return;
  WorldQuad q;
  if (!SpriteLocalQuad(*sprite_, flipX_, flipY_, q.position, q.uv)) return;
  const Matrix2D& m = transform()->localToWorld();
  q.sprite = sprite_.get();
  q.color = color_;
  if (masked_) {
    SpriteMask* mask = maskInside_.get();
    if (!mask || !mask->IsShowing()) return;
    for (auto& p : q.position) p = m.MultiplyPoint(p);
    return ClipQuadToMask(q, *mask, out);
  }
  if (radialFill_ < 1) return AppendFill(q, m, out);
  for (auto& p : q.position) p = m.MultiplyPoint(p);
  out.push_back(q);
}

void SpriteRenderer::AppendFill(const WorldQuad& whole, const Matrix2D& m,
                                std::vector<WorldQuad>& out) const {
  // The sweep is laid out over the picture as it is seen (flips applied), mirrored with it, so a
  // mirrored ring empties the other way round; texture coordinates follow by position.
  const Vec2 lo = whole.position[0], hi = whole.position[2];
  Rect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
         std::fabs(hi.y - lo.y)};
  if (r.width <= 0 || r.height <= 0) return;
  auto uvAt = [&](Vec2 p) {
    // Clamped: rounding puts fan corners a hair outside the picture, and the renderer refuses
    // the whole triangle for a texture coordinate past the edge.
    float tx = mathf::Clamp01((p.x - lo.x) / (hi.x - lo.x)),
          ty = mathf::Clamp01((p.y - lo.y) / (hi.y - lo.y));
    auto along = [](float a, float b, float t) {
      return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
    };
    return Vec2{along(whole.uv[0].x, whole.uv[2].x, tx), along(whole.uv[0].y, whole.uv[2].y, ty)};
  };
  // One flip turns the sweep round and moves a side origin to the other side.
  int origin = fillOrigin_;
  if (flipX_ && (origin == 1 || origin == 3)) origin = 4 - origin;
  if (flipY_ && (origin == 0 || origin == 2)) origin = 2 - origin;
  bool clockwise = fillClockwise_ != (flipX_ != flipY_);
  std::vector<Vec2> fan = RadialFillOutline(r, radialFill_, origin, clockwise);
  // Each triangle of the fan goes out as a quad with its last corner doubled.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    WorldQuad q = whole;
    const Vec2 corners[4] = {fan[0], fan[i], fan[i + 1], fan[i + 1]};
    for (int k = 0; k < 4; ++k) {
      q.position[k] = m.MultiplyPoint(corners[k]);
      q.uv[k] = uvAt(corners[k]);
    }
    out.push_back(q);
  }
}

SpriteMask* SpriteRenderer::maskInside() const {
  return maskInside_.get();
}

void SpriteRenderer::SetMaskInside(SpriteMask* mask) {
  maskInside_ = mask;
  masked_ = mask != nullptr;
}

bool SpriteRenderer::ContainsWorldPoint(Vec2 world) const {
  if (!sprite_) return false;
  Vec2 local = transform()->worldToLocal().MultiplyPoint(world);
  if (flipX_) local.x = -local.x;
  if (flipY_) local.y = -local.y;
  return localBounds().Contains(local);
}

}  // namespace eng
