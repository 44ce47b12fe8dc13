#pragma once
// A burst of sprite particles for celebrations: Play() throws `count` particles out at once with
// random direction, speed, spin, size and lifetime; gravity pulls them and their colour and size
// follow the life curves until they die. It is a world renderer: the frame renderer draws each
// live particle as one quad (WorldQuad) in the burst's place in the sorting order. Without a
// sprite, particles are plain squares of colour.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/world/renderer2d.h"

namespace eng {

struct FloatRange {
  float min = 0, max = 0;
};

class ParticleBurst : public Renderer2D {
 public:
  std::shared_ptr<Sprite> sprite;
  int count = 30;
  FloatRange lifetime{0.6f, 1.2f};        // seconds
  FloatRange speed{2, 5};                 // world units per second
  FloatRange direction{0, 360};           // degrees from +x, counter-clockwise
  FloatRange startRotation{0, 360};       // degrees
  FloatRange angularVelocity{-180, 180};  // degrees per second
  FloatRange size{0.2f, 0.4f};            // world units of a particle's longer side
  Vec2 gravity{0, -6};                    // world units per second squared
  float sizeAtEnd = 1;                    // size multiplier at the end of life (linear from 1)
  // Each particle gets one of these at random (all white when empty), times the life colour.
  std::vector<Color> startColors;
  // Colour over the particle's life (0..1), linear between keys; white when empty.
  std::vector<std::pair<float, Color>> colorOverLife{{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  // Particles stay where they were thrown when the burst's object moves.
  bool worldSpace = true;
  bool useUnscaledTime = false;
  bool playOnEnable = false;

  void Play() { Emit(count); }
  void Emit(int n);
  void Clear() { particles_.clear(); }
  int aliveCount() const { return static_cast<int>(particles_.size()); }
  bool isPlaying() const { return !particles_.empty(); }
  // Called once the last particle of a burst has died.
  Callbacks<> finished;

  struct Particle {
    Vec2 position;  // world, or local to the burst when !worldSpace
    Vec2 velocity;
    float rotation, angularVelocity;
    float age, lifetime;
    float size;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the particles by `seconds` (Update does this with the frame time).
  void Simulate(float seconds);
  // Colour of a particle now (its start colour times the life colour).
  Color ColorOf(const Particle& p) const;

  Rect bounds() const override;
  void AppendQuads(std::vector<WorldQuad>& out) const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Vec2 ToWorld(Vec2 p) const;
  std::vector<Particle> particles_;
};

}  // namespace eng
