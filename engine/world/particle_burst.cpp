/*
 * Emit adds particles with randomly picked values, Simulate moves and ages them and drops those
 * whose time is up, and AppendQuads turns the rest into quads. The particle list is the running
 * state: the burst plays while it holds something, and the step that empties it calls finished.
 * Positions are kept in world or local space as worldSpace says and read back through ToWorld, so
 * changing that flag while particles live moves them.
 */
#include "engine/world/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_renderer.h"

namespace eng {

namespace {
float Pick(FloatRange r) {
  return r.min == r.max ? r.min : Random::Range(r.min, r.max);
}

Color Gradient(const std::vector<std::pair<float, Color>>& keys, float t) {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float u = span > 0 ? (t - keys[i - 1].first) / span : 1;
      return Color::Lerp(keys[i - 1].second, keys[i].second, u);
    }
  return keys.back().second;
}
}  // namespace

void ParticleBurst::OnEnable() {
  Renderer2D::OnEnable();
  if (playOnEnable) Play();
}

// Adds to the particles already alive, so bursts can overlap; finished then waits for the last of
// them all.
void ParticleBurst::Emit(int n) {
  Vec2 origin = worldSpace ? transform()->position().xy() : Vec2{};
  for (int i = 0; i < n; ++i) {
    Particle p;
    float dir = Pick(direction) * kDeg2Rad, v = Pick(speed);
    p.position = origin;
    p.velocity = {std::cos(dir) * v, std::sin(dir) * v};
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.age = 0;
    // The floor keeps age / lifetime, used for colour and size, from dividing by zero.
    p.lifetime = std::max(1e-3f, Pick(lifetime));
    p.size = Pick(size);
    p.color = startColors.empty() ? Color::White()
                                  : startColors[static_cast<size_t>(
                                        Random::Range(0, static_cast<int>(startColors.size())))];
    particles_.push_back(p);
  }
}

void ParticleBurst::Update() {
  TimeState& t = App::Current()->time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleBurst::Simulate(float dt) {
  // Returning on an empty list keeps finished from being called again every frame after the burst
  // ends. Clear empties the list without calling it.
  if (particles_.empty() || dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest, gravity -6 and a step of 0.1 give a speed of
    // -0.6 and a move of -0.06 in this same step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (particles_.empty()) finished.Invoke();
}

Color ParticleBurst::ColorOf(const Particle& p) const {
  return p.color * Gradient(colorOverLife, p.age / p.lifetime);
}

Vec2 ParticleBurst::ToWorld(Vec2 p) const {
  return worldSpace ? p : transform()->localToWorld().MultiplyPoint(p);
}

Rect ParticleBurst::bounds() const {
  Vec2 at = transform()->position().xy();
  // Without this the untouched lo and hi would give a huge inverted rectangle.
  if (particles_.empty()) return {at.x, at.y, 0, 0};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // Size runs linearly from 1 to sizeAtEnd, so the larger of the two covers the whole life, and
  // the half diagonal covers any rotation.
  float grow = std::max(1.0f, sizeAtEnd) * 0.7072f;  // half a diagonal of the largest quad
  for (auto& p : particles_) {
    Vec2 w = ToWorld(p.position);
    float r = p.size * grow;
    lo = {std::min(lo.x, w.x - r), std::min(lo.y, w.y - r)};
    hi = {std::max(hi.x, w.x + r), std::max(hi.y, w.y + r)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ParticleBurst::AppendQuads(std::vector<WorldQuad>& out) const {
  // The sprite's own quad, scaled so that its longer side is one unit.
  Vec2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  if (sprite && SpriteLocalQuad(*sprite, false, false, corners, uv)) {
    Vec2 sz = sprite->size();
    float longer = std::max(sz.x, sz.y);
    for (auto& c : corners) c = c / longer;
  } else if (sprite) {
    return;  // a sprite that cannot be drawn
  }
  for (auto& p : particles_) {
    float life = p.age / p.lifetime;
    // With sizeAtEnd 0, a particle halfway through its life is drawn at half its size.
    float s = p.size * (1 + (sizeAtEnd - 1) * life);
    // Only the position passes through ToWorld, so the burst's own rotation and scale do not turn
    // or resize the quads, even in local mode.
    Matrix2D m = Matrix2D::TRS(ToWorld(p.position), p.rotation, {s, s});
    WorldQuad q;
    q.sprite = sprite.get();
    for (int i = 0; i < 4; ++i) {
      q.position[i] = m.MultiplyPoint(corners[i]);
      q.uv[i] = uv[i];
    }
    q.color = ColorOf(p);
    out.push_back(q);
  }
}

}  // namespace eng
