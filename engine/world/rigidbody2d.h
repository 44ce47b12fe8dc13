#pragma once
// A light 2D body: it makes the colliders on its object and below it take part in trigger checks
// and moves them. Dynamic bodies integrate velocity and gravity each fixed step; kinematic bodies
// integrate velocity only; static bodies do not move. There is no collision response: colliders
// only report trigger overlaps (the game uses physics for taps, drags and doorway triggers).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t) { bodyType_ = t; }
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g) { gravityScale_ = g; }
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  // Off: the body and its colliders leave the trigger checks (as if disabled).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // World units per second squared; applied to dynamic bodies times gravityScale.
  static Vec2 gravity();
  static void SetGravity(Vec2 g);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  Vec2 velocity_{};
  bool simulated_ = true;
};

}  // namespace eng
