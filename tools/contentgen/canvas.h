// Software raster for the content generator: premultiplied RGBA8 canvases, anti-aliased polygon
// fills with solid or gradient paint, and resampled image drawing. Everything is deterministic
// (no SIMD-dependent rounding paths), so the same recipe always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cg {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};
Color Rgb(uint32_t hex, uint8_t a = 255);
Color Mix(Color x, Color y, float t);
Color Shade(Color c, float f);  // f < 1 darkens, f > 1 lightens towards white
Color WithAlpha(Color c, uint8_t a);

struct Vec2 {
  float x = 0, y = 0;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Intersects(const RectI& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  RectI Intersect(const RectI& o) const;
  long Area() const { return long(w) * h; }
};

// Premultiplied RGBA, top row first.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0), clip_{0, 0, w, h} {}
  int width() const { return w_; }
  int height() const { return h_; }
  uint8_t* Row(int y) { return px_.data() + size_t(y) * w_ * 4; }
  const uint8_t* Row(int y) const { return px_.data() + size_t(y) * w_ * 4; }
  std::vector<uint8_t>& pixels() { return px_; }
  const std::vector<uint8_t>& pixels() const { return px_; }
  const RectI& clip() const { return clip_; }
  void SetClip(RectI r) { clip_ = r.Intersect({0, 0, w_, h_}); }
  void ResetClip() { clip_ = {0, 0, w_, h_}; }
  void Clear(Color c);
  // Blends a straight-alpha colour at (x, y) with the given coverage (0..1).
  void Blend(int x, int y, Color c, float coverage);
  uint8_t AlphaAt(int x, int y) const { return px_[(size_t(y) * w_ + x) * 4 + 3]; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> px_;
  RectI clip_;
};

struct Paint {
  enum Kind { kSolid, kLinear, kRadial } kind = kSolid;
  Color c0, c1;
  Vec2 p0, p1;  // linear: from p0 (c0) to p1 (c1); radial: centre p0, p1.x = radius
  static Paint Solid(Color c) { return {kSolid, c, c, {}, {}}; }
  static Paint Linear(Vec2 a, Color ca, Vec2 b, Color cb) { return {kLinear, ca, cb, a, b}; }
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {kRadial, inner, outer, centre, {radius, 0}};
  }
  Color At(float x, float y) const;
};

using Contour = std::vector<Vec2>;

// Even-odd fill of one or more closed contours, 4 sub-scanlines with exact horizontal coverage.
void FillPath(Canvas& c, const std::vector<Contour>& contours, const Paint& paint);
void FillPolygon(Canvas& c, const Contour& contour, const Paint& paint);
void FillRect(Canvas& c, float x, float y, float w, float h, const Paint& paint);
void FillRoundRect(Canvas& c, float x, float y, float w, float h, float r, const Paint& paint);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& paint);
void StrokeRect(Canvas& c, float x, float y, float w, float h, float t, const Paint& paint);
void StrokeRoundRect(Canvas& c, float x, float y, float w, float h, float r, float t,
                     const Paint& paint);
void StrokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float t, const Paint& paint);
void FillLine(Canvas& c, Vec2 a, Vec2 b, float thickness, const Paint& paint);
void FillStar(Canvas& c, float cx, float cy, float outer, float inner, int points, float rotDeg,
              const Paint& paint);

Contour RoundRectContour(float x, float y, float w, float h, float r);
Contour EllipseContour(float cx, float cy, float rx, float ry, int segments = 0);

// Resamples a premultiplied canvas to a new size (Catmull-Rom when enlarging, a tent filter
// widened to the footprint when shrinking).
Canvas Resize(const Canvas& src, int w, int h);
// A canvas holding `src` turned by `degrees` (clockwise on screen), bilinear, sized to fit.
Canvas Rotate(const Canvas& src, float degrees);
// Source-over of `src` at integer offset, scaled by `opacity`.
void Composite(Canvas& dst, const Canvas& src, int x, int y, float opacity = 1.f);
// Source-over of a flat colour through `src`'s alpha (shadows, silhouettes).
void CompositeTinted(Canvas& dst, const Canvas& src, int x, int y, Color tint);
// Smallest rectangle holding every pixel whose alpha exceeds `threshold`.
RectI OpaqueBounds(const Canvas& c, uint8_t threshold = 0);
Canvas Crop(const Canvas& c, RectI r);
// Cheap separable box blur of the alpha-weighted picture (used for soft shadows).
void BoxBlur(Canvas& c, int radius);

// Straight-alpha RGBA bytes, top row first (the PNG and engine image layout).
std::vector<uint8_t> ToStraightRgba(const Canvas& c);
std::vector<uint8_t> ToRgb(const Canvas& c);  // composited over black; for opaque pictures

}  // namespace cg
