/*
 * Rasterises shapes with anti-aliased edges and scales, turns, blurs and layers pictures on the
 * CPU. Canvas bytes are RGBA with colour premultiplied by alpha, while Color and Paint hold
 * straight colour; Blend joins the two, and ToStraightRgba goes back. The shape functions reduce
 * to contours that FillPath turns into per-pixel coverage for Blend. Because the filters work on
 * premultiplied bytes, clear pixels lend no colour to their neighbours. FillPath and both
 * compositing functions keep to the clip rectangle, whereas Blend relies on its caller for a
 * position inside the canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace cg {

namespace {
constexpr float kPi = 3.14159265358979f;

inline uint8_t ToByte(float v) {
  return uint8_t(std::clamp(v, 0.f, 255.f) + 0.5f);
}
}  // namespace

Color Rgb(uint32_t hex, uint8_t a) {
  return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a};
}

Color Mix(Color x, Color y, float t) {
  // The weight runs from 0 to 256, not 255, so that t = 1 returns y exactly: a + (b - a) * 256 /
  // 256. Adding 128 before the shift rounds to nearest.
  int k = int(std::clamp(t, 0.f, 1.f) * 256.f + 0.5f);
  auto m = [k](int a, int b) { return uint8_t(a + (((b - a) * k + 128) >> 8)); };
  return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

Color Shade(Color c, float f) {
  if (f <= 1.f) return {ToByte(c.r * f), ToByte(c.g * f), ToByte(c.b * f), c.a};
  float t = std::min(f - 1.f, 1.f);
  return Mix(c, Color{255, 255, 255, c.a}, t);
}

Color WithAlpha(Color c, uint8_t a) {
  c.a = a;
  return c;
}

RectI RectI::Intersect(const RectI& o) const {
  int l = std::max(x, o.x), t = std::max(y, o.y);
  int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  if (r <= l || b <= t) return {l, t, 0, 0};
  return {l, t, r - l, b - t};
}

void Canvas::Clear(Color c) {
  float a = c.a / 255.f;
  uint8_t p[4] = {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), c.a};
  for (size_t i = 0; i < px_.size(); i += 4) std::copy(p, p + 4, px_.begin() + i);
}

// The colour's alpha times coverage gives a, and the old content keeps 255 - a of its weight.
// Opaque white at half coverage over a clear pixel has a = 128 and stores 128 in all four bytes.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  int a = int(c.a * coverage + 0.5f);
  if (a <= 0) return;
  uint8_t* d = px_.data() + (size_t(y) * w_ + x) * 4;
  if (a >= 255) {
    d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = 255;
    return;
  }
  int inv = 255 - a;
  d[0] = uint8_t((c.r * a + d[0] * inv + 127) / 255);
  d[1] = uint8_t((c.g * a + d[1] * inv + 127) / 255);
  d[2] = uint8_t((c.b * a + d[2] * inv + 127) / 255);
  d[3] = uint8_t((255 * a + d[3] * inv + 127) / 255);
}

Color Paint::At(float x, float y) const {
  switch (kind) {
    case kSolid:
      return c0;
    case kLinear: {
      float dx = p1.x - p0.x, dy = p1.y - p0.y;
      float len2 = dx * dx + dy * dy;
      // Projects the point onto the line from p0 to p1: with p0 = (0, 0) and p1 = (100, 0), x = 25
      // gives t = 0.25 whatever y is. Coinciding points have no direction and give c0.
      float t = len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0.f;
      return Mix(c0, c1, std::clamp(t, 0.f, 1.f));
    }
    case kRadial: {
      // Here p1.x is the radius, not a position; the lower limit avoids a division by zero.
      float d = std::hypot(x - p0.x, y - p0.y) / std::max(p1.x, 1e-3f);
      return Mix(c0, c1, std::clamp(d, 0.f, 1.f));
    }
  }
  return c0;
}

// Fills by the even-odd rule, so a contour inside another cuts a hole whatever its direction. Each
// pixel row is sampled on four sub-lines with fractional coverage at the span ends; the sums in
// cov divided by four go to Blend.
void FillPath(Canvas& c, const std::vector<Contour>& contours, const Paint& paint) {
  float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
  for (const auto& ct : contours)
    for (const auto& p : ct) {
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
      miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
  const RectI& clip = c.clip();
  int x0 = std::max(clip.x, int(std::floor(minx)));
  int x1 = std::min(clip.Right() - 1, int(std::ceil(maxx)));
  int y0 = std::max(clip.y, int(std::floor(miny)));
  int y1 = std::min(clip.Bottom() - 1, int(std::ceil(maxy)));
  if (x0 > x1 || y0 > y1) return;

  struct Edge {
    float x0, y0, x1, y1;
  };
  std::vector<Edge> edges;
  for (const auto& ct : contours) {
    for (size_t i = 0; i < ct.size(); ++i) {
      Vec2 a = ct[i], b = ct[(i + 1) % ct.size()];
      if (a.y == b.y) continue;
      edges.push_back({a.x, a.y, b.x, b.y});
    }
  }
  std::vector<float> cov(size_t(x1 - x0 + 2), 0.f);
  std::vector<float> xs;
  constexpr int kSub = 4;
  const bool solid = paint.kind == Paint::kSolid;
  for (int y = y0; y <= y1; ++y) {
    int lo = x1 + 1, hi = x0 - 1;
    for (int s = 0; s < kSub; ++s) {
      float sy = y + (s + 0.5f) / kSub;
      xs.clear();
      for (const Edge& e : edges) {
        float ya = std::min(e.y0, e.y1), yb = std::max(e.y0, e.y1);
        // The range is half open so that a vertex where one edge continues into the next counts
        // once; counting it twice would break the pairing of crossings.
        if (sy < ya || sy >= yb) continue;
        xs.push_back(e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        float a = std::max(xs[i], float(x0)), b = std::min(xs[i + 1], float(x1 + 1));
        if (b <= a) continue;
        int ia = int(a), ib = int(b);
        lo = std::min(lo, ia), hi = std::max(hi, std::min(ib, x1));
        if (ia == ib) {
          cov[ia - x0] += b - a;
          continue;
        }
        // A span from 2.25 to 4.5 adds 0.75 to column 2, 1 to column 3 and 0.5 to column 4. A span
        // ending at x1 + 1 has nothing left to add past the last column.
        cov[ia - x0] += (ia + 1) - a;
        for (int x = ia + 1; x < ib; ++x) cov[x - x0] += 1.f;
        if (ib <= x1) cov[ib - x0] += b - ib;
      }
    }
    for (int x = lo; x <= hi; ++x) {
      float v = cov[x - x0];
      if (v <= 0.f) continue;
      // cov is shared by all rows, so each used cell must be cleared before the next row.
      cov[x - x0] = 0.f;
      c.Blend(x, y, solid ? paint.c0 : paint.At(x + 0.5f, y + 0.5f), std::min(v / kSub, 1.f));
    }
  }
}

void FillPolygon(Canvas& c, const Contour& contour, const Paint& paint) {
  FillPath(c, {contour}, paint);
}

void FillRect(Canvas& c, float x, float y, float w, float h, const Paint& paint) {
  FillPolygon(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint);
}

Contour EllipseContour(float cx, float cy, float rx, float ry, int segments) {
  if (segments <= 0) segments = std::clamp(int((rx + ry) * 0.6f), 16, 256);
  Contour ct;
  ct.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    ct.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return ct;
}

Contour RoundRectContour(float x, float y, float w, float h, float r) {
  // The radius cannot exceed half the shorter side, so a 100 by 20 box asked for 50 gets 10; below
  // half a pixel plain corners are used.
  r = std::max(0.f, std::min({r, w / 2, h / 2}));
  if (r < 0.5f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Contour ct;
  int seg = std::clamp(int(r * 0.5f), 4, 32);
  // With y pointing down, the four calls go clockwise from the top right corner; joining one arc's
  // end to the next arc's start forms the straight sides.
  auto arc = [&](float cx, float cy, float a0) {
    for (int i = 0; i <= seg; ++i) {
      float a = a0 + kPi / 2 * i / seg;
      ct.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
  };
  arc(x + w - r, y + r, -kPi / 2);
  arc(x + w - r, y + h - r, 0);
  arc(x + r, y + h - r, kPi / 2);
  arc(x + r, y + r, kPi);
  return ct;
}

void FillRoundRect(Canvas& c, float x, float y, float w, float h, float r, const Paint& paint) {
  FillPolygon(c, RoundRectContour(x, y, w, h, r), paint);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& paint) {
  FillPolygon(c, EllipseContour(cx, cy, rx, ry), paint);
}

// The inner rectangle, inset by t, becomes a hole under the even-odd fill, so the border lies
// inside the given box.
void StrokeRect(Canvas& c, float x, float y, float w, float h, float t, const Paint& paint) {
  FillPath(c,
           {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}},
            {{x + t, y + t}, {x + w - t, y + t}, {x + w - t, y + h - t}, {x + t, y + h - t}}},
           paint);
}

void StrokeRoundRect(Canvas& c, float x, float y, float w, float h, float r, float t,
                     const Paint& paint) {
  FillPath(c,
           {RoundRectContour(x, y, w, h, r),
            RoundRectContour(x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.f, r - t))},
           paint);
}

void StrokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float t, const Paint& paint) {
  FillPath(c, {EllipseContour(cx, cy, rx, ry), EllipseContour(cx, cy, rx - t, ry - t)}, paint);
}

void FillLine(Canvas& c, Vec2 a, Vec2 b, float thickness, const Paint& paint) {
  float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len <= 0) return;
  float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
  FillPolygon(
      c, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
      paint);
}

void FillStar(Canvas& c, float cx, float cy, float outer, float inner, int points, float rotDeg,
              const Paint& paint) {
  Contour ct;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2) ? inner : outer;
    // The first vertex points straight up when rotDeg is 0; five points give ten vertices 36
    // degrees apart, outer first.
    float a = (rotDeg - 90.f) * kPi / 180.f + kPi * i / points;
    ct.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  FillPolygon(c, ct, paint);
}

namespace {

float CatmullRom(float x) {
  x = std::fabs(x);
  if (x < 1) return 1.5f * x * x * x - 2.5f * x * x + 1;
  if (x < 2) return -0.5f * x * x * x + 2.5f * x * x - 4 * x + 2;
  return 0;
}

// w[k] belongs to source sample first + k, which may lie before the first or past the last sample;
// Resize clamps such positions to the edge.
struct Taps {
  int first;
  std::vector<float> w;
};

// One output sample's contributing source samples and weights along one axis.
std::vector<Taps> MakeTaps(int srcLen, int dstLen) {
  std::vector<Taps> out(dstLen);
  float scale = float(dstLen) / srcLen;
  bool up = scale >= 1.f;
  // Shrinking widens the filter so that no source sample is skipped: 100 down to 25 gives a
  // support of 4 and eight taps for each output sample.
  float support = up ? 2.f : 1.f / scale;
  for (int i = 0; i < dstLen; ++i) {
    float centre = (i + 0.5f) / scale - 0.5f;
    int a = int(std::floor(centre - support)) + 1, b = int(std::floor(centre + support));
    Taps t{a, {}};
    float sum = 0;
    for (int s = a; s <= b; ++s) {
      float d = s - centre;
      float wgt = up ? CatmullRom(d) : std::max(0.f, 1.f - std::fabs(d) / support);
      t.w.push_back(wgt);
      sum += wgt;
    }
    for (float& wgt : t.w) wgt /= (sum != 0 ? sum : 1.f);
    out[i] = std::move(t);
  }
  return out;
}

}  // namespace

Canvas Resize(const Canvas& src, int w, int h) {
  w = std::max(w, 1), h = std::max(h, 1);
  auto tx = MakeTaps(src.width(), w), ty = MakeTaps(src.height(), h);
  std::vector<float> mid(size_t(w) * src.height() * 4);
  for (int y = 0; y < src.height(); ++y) {
    const uint8_t* row = src.Row(y);
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const Taps& t = tx[x];
      for (size_t k = 0; k < t.w.size(); ++k) {
        int sx = std::clamp(t.first + int(k), 0, src.width() - 1);
        for (int ch = 0; ch < 4; ++ch) acc[ch] += row[sx * 4 + ch] * t.w[k];
      }
      std::copy(acc, acc + 4, mid.begin() + (size_t(y) * w + x) * 4);
    }
  }
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    const Taps& t = ty[y];
    uint8_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.w.size(); ++k) {
        int sy = std::clamp(t.first + int(k), 0, src.height() - 1);
        const float* m = mid.data() + (size_t(sy) * w + x) * 4;
        for (int ch = 0; ch < 4; ++ch) acc[ch] += m[ch] * t.w[k];
      }
      float a = std::clamp(acc[3], 0.f, 255.f);
      // Negative filter weights can push colour above alpha; the limit restores the rule that
      // premultiplied colour never exceeds alpha.
      for (int ch = 0; ch < 3; ++ch) row[x * 4 + ch] = ToByte(std::min(acc[ch], a));
      row[x * 4 + 3] = ToByte(a);
    }
  }
  return out;
}

// Positive degrees turn clockwise on screen. Each output pixel is mapped back through the inverse
// turn and blended from the four nearest source pixels, so no holes appear; the canvas grows to
// hold the turned corners.
Canvas Rotate(const Canvas& src, float degrees) {
  if (std::fabs(degrees) < 0.01f) return src;
  float a = degrees * kPi / 180.f, ca = std::cos(a), sa = std::sin(a);
  float sw = src.width(), sh = src.height();
  int w = int(std::ceil(std::fabs(sw * ca) + std::fabs(sh * sa))) + 2;
  int h = int(std::ceil(std::fabs(sw * sa) + std::fabs(sh * ca))) + 2;
  Canvas out(w, h);
  float cx = w / 2.f, cy = h / 2.f, scx = sw / 2.f, scy = sh / 2.f;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float sx = dx * ca + dy * sa + scx - 0.5f, sy = -dx * sa + dy * ca + scy - 0.5f;
      int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      float fx = sx - ix, fy = sy - iy;
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        int px = ix + (k & 1), py = iy + (k >> 1);
        if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) continue;
        float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const uint8_t* p = src.Row(py) + px * 4;
        for (int ch = 0; ch < 4; ++ch) acc[ch] += p[ch] * wgt;
      }
      for (int ch = 0; ch < 4; ++ch) row[x * 4 + ch] = ToByte(acc[ch]);
    }
  }
  return out;
}

void Composite(Canvas& dst, const Canvas& src, int ox, int oy, float opacity) {
  RectI r = RectI{ox, oy, src.width(), src.height()}.Intersect(dst.clip());
  for (int y = r.y; y < r.Bottom(); ++y) {
    const uint8_t* s = src.Row(y - oy);
    uint8_t* d = dst.Row(y);
    for (int x = r.x; x < r.Right(); ++x) {
      const uint8_t* sp = s + (x - ox) * 4;
      if (sp[3] == 0) continue;
      uint8_t* dp = d + x * 4;
      // The source colour already contains its alpha, so it is scaled by opacity alone. Opaque
      // white at 0.5 over opaque black gives 128 with alpha 255.
      float sa = sp[3] / 255.f * opacity, inv = 1.f - sa;
      for (int ch = 0; ch < 3; ++ch) dp[ch] = ToByte(sp[ch] * opacity + dp[ch] * inv);
      dp[3] = ToByte(255.f * sa + dp[3] * inv);
    }
  }
}

// Uses the source as a stencil: its alpha becomes coverage and its own colour is ignored.
void CompositeTinted(Canvas& dst, const Canvas& src, int ox, int oy, Color tint) {
  RectI r = RectI{ox, oy, src.width(), src.height()}.Intersect(dst.clip());
  for (int y = r.y; y < r.Bottom(); ++y) {
    const uint8_t* s = src.Row(y - oy);
    for (int x = r.x; x < r.Right(); ++x) {
      uint8_t a = s[(x - ox) * 4 + 3];
      if (a) dst.Blend(x, y, tint, a / 255.f);
    }
  }
}

RectI OpaqueBounds(const Canvas& c, uint8_t threshold) {
  int l = c.width(), t = c.height(), r = -1, b = -1;
  for (int y = 0; y < c.height(); ++y) {
    const uint8_t* row = c.Row(y);
    for (int x = 0; x < c.width(); ++x) {
      if (row[x * 4 + 3] > threshold) {
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
    }
  }
  if (r < 0) return {0, 0, 0, 0};
  return {l, t, r - l + 1, b - t + 1};
}

// r must lie within c, as rows are copied without any clamping.
Canvas Crop(const Canvas& c, RectI r) {
  Canvas out(r.w, r.h);
  for (int y = 0; y < r.h; ++y) {
    const uint8_t* s = c.Row(r.y + y) + r.x * 4;
    std::copy(s, s + r.w * 4, out.Row(y));
  }
  return out;
}

void BoxBlur(Canvas& c, int radius) {
  if (radius <= 0) return;
  int w = c.width(), h = c.height();
  std::vector<int> line(size_t(std::max(w, h)) * 4);
  auto pass = [&](bool horizontal) {
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> uint8_t* { return horizontal ? c.Row(l) + i * 4 : c.Row(i) + l * 4; };
      // Results are written in place, so the sliding sums need this untouched copy of the line.
      for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 4; ++ch) line[i * 4 + ch] = at(i)[ch];
      int acc[4] = {0, 0, 0, 0};
      for (int i = -radius; i <= radius; ++i)
        if (i >= 0 && i < n)
          for (int ch = 0; ch < 4; ++ch) acc[ch] += line[i * 4 + ch];
      // The divisor stays the full span at the borders, so positions outside count as clear and
      // edges fade. With radius 1, one pass spreads a lone 255 as 85 over three pixels.
      int span = 2 * radius + 1;
      for (int i = 0; i < n; ++i) {
        for (int ch = 0; ch < 4; ++ch) at(i)[ch] = uint8_t(acc[ch] / span);
        int out = i - radius, in = i + radius + 1;
        for (int ch = 0; ch < 4; ++ch) {
          if (out >= 0) acc[ch] -= line[out * 4 + ch];
          if (in < n) acc[ch] += line[in * 4 + ch];
        }
      }
    }
  };
  pass(true);
  pass(false);
}

std::vector<uint8_t> ToStraightRgba(const Canvas& c) {
  std::vector<uint8_t> out(c.pixels().size());
  const auto& p = c.pixels();
  for (size_t i = 0; i < p.size(); i += 4) {
    uint8_t a = p[i + 3];
    out[i + 3] = a;
    if (a == 0) {
      out[i] = out[i + 1] = out[i + 2] = 0;
      continue;
    }
    // Divides the alpha back out with rounding: 128 at alpha 128 gives 255. The minimum catches
    // colour above alpha.
    for (int ch = 0; ch < 3; ++ch)
      out[i + ch] = uint8_t(std::min(255, (p[i + ch] * 255 + a / 2) / a));
  }
  return out;
}

// Drops alpha without undoing the premultiplication, so the result looks as if laid over black.
std::vector<uint8_t> ToRgb(const Canvas& c) {
  std::vector<uint8_t> out(size_t(c.width()) * c.height() * 3);
  const auto& p = c.pixels();
  for (size_t i = 0, j = 0; i < p.size(); i += 4, j += 3) {
    out[j] = p[i], out[j + 1] = p[i + 1], out[j + 2] = p[i + 2];
  }
  return out;
}

}  // namespace cg
