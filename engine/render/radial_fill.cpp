/*
 * Traces a radial fill by casting rays from the rectangle's centre to its border: one at the start
 * angle, one at each corner the sweep passes, one at the end angle.
 */
#include "engine/render/radial_fill.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<Vec2> RadialFillOutline(const Rect& r, float amount, int origin, bool clockwise) {
  std::vector<Vec2> out;
  amount = mathf::Clamp01(amount);
  if (amount <= 0) return out;
  Vec2 c = r.center();
  out.push_back(c);
  float start = origin == 0 ? -90.0f : origin == 1 ? 0.0f : origin == 2 ? 90.0f : 180.0f;
  float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
  // The boundary point of the rect in direction `deg` from the centre.
  auto edge = [&](float deg) {
    float a = deg * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
    float hx = r.width / 2, hy = r.height / 2;
    float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  out.push_back(edge(start));
  // Corners lie at the angles of the diagonals; include each one the sweep passes.
  float diag = std::atan2(r.height, r.width) * kRad2Deg;
  float corners[4] = {diag, 180 - diag, 180 + diag, 360 - diag};
  std::vector<float> stops;
  for (int turn = -2; turn <= 2; ++turn)
    for (float k : corners) {
      float ang = k + 360.0f * static_cast<float>(turn);
      float rel = ang - start;
      // Strict bounds, since edge() adds both ends itself. A square, clockwise from the top (90)
      // with amount 0.25 sweeps -90: only the corner at 45 (rel -45) passes.
      if (clockwise ? (rel < 0 && rel > sweep) : (rel > 0 && rel < sweep)) stops.push_back(ang);
    }
  std::sort(stops.begin(), stops.end(),
            [&](float a, float b) { return clockwise ? a > b : a < b; });
  for (float s : stops) out.push_back(edge(s));
  out.push_back(edge(start + sweep));
  return out;
}

}  // namespace eng
