/*
 * Lists enabled bodies by object in the world and moves them in the fixed step. The last body
 * disabled on an object also removes the object's entry.
 */
#include "engine/world/rigidbody2d.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/world/world_system.h"

namespace eng {

Vec2 Rigidbody2D::gravity() {
  WorldSystem* w = WorldSystem::Find();
  return w ? w->gravity : Vec2{0, -9.81f};
}

void Rigidbody2D::SetGravity(Vec2 g) {
  if (WorldSystem* w = WorldSystem::Get()) w->gravity = g;
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
}

void Rigidbody2D::OnEnable() {
  if (WorldSystem* w = WorldSystem::Get()) w->bodies[gameObject()].push_back(this);
}

void Rigidbody2D::OnDisable() {
  WorldSystem* w = WorldSystem::Find();
  if (!w) return;
  auto it = w->bodies.find(gameObject());
  if (it == w->bodies.end()) return;
  EraseOne(it->second, this);
  if (it->second.empty()) w->bodies.erase(it);
}

void Rigidbody2D::FixedUpdate() {
  if (!simulated_ || bodyType_ == RigidbodyType2D::Static) return;
  float dt = App::Current()->time().fixedDeltaTime;
  // Velocity changes before the move, so the step already uses it: from rest, gravity -9.81, scale
  // 1 and a step of 0.02 give velocity -0.1962 and a move of -0.003924.
  if (bodyType_ == RigidbodyType2D::Dynamic) velocity_ += gravity() * (gravityScale_ * dt);
  if (velocity_.x == 0 && velocity_.y == 0) return;
  transform()->Translate(Vec3(velocity_ * dt));
}

}  // namespace eng
