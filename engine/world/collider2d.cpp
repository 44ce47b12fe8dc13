#include "engine/world/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/trigger_world.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {
bool SameMatrix(const Matrix2D& a, const Matrix2D& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Looked up in the registry rather than by casting every component up the chain: the trigger
  // step asks this for every collider each fixed step.
  WorldSystem* w = WorldSystem::Find();
  if (!w || w->bodies.empty()) return nullptr;
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto it = w->bodies.find(t->gameObject());
    if (it != w->bodies.end() && !it->second.empty()) return it->second.front();
  }
  return nullptr;
}

const Shape2D& Collider2D::worldShape() const {
  const Matrix2D m = ShapeMatrix(transform()->localToWorld());
  if (!shapeValid_ || !SameMatrix(m, shapeMatrix_)) {
    shape_ = BuildShape(m);
    shapeMatrix_ = m;
    shapeValid_ = true;
  }
  return shape_;
}

void Collider2D::OnEnable() {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return;
  if (serial_ == 0) serial_ = w->NextSerial();
  w->colliders.push_back(this);
}

void Collider2D::OnDisable() {
  WorldSystem* w = WorldSystem::Find();
  if (!w) return;
  EraseOne(w->colliders, this);
  w->triggers().OnColliderGone(this);
}

}  // namespace eng
