#pragma once
// Base of the 2D colliders. A collider's shape follows its transform (position, rotation, scale,
// parents included). Enabled colliders on active objects are seen by Physics2D queries; triggers
// need a Rigidbody2D on the collider's object or a parent (see rigidbody2d.h).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/world/shape2d.h"

namespace eng {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on) { isTrigger_ = on; }
  // Local offset of the shape from the object's pivot (before scale and rotation).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) {
    offset_ = o;
    Invalidate();
  }

  // The body the collider moves with: the nearest enabled Rigidbody2D on this object or above.
  Rigidbody2D* attachedRigidbody() const;
  // The shape in world space for the transform as it is now.
  const Shape2D& worldShape() const;
  Rect bounds() const { return worldShape().aabb; }
  bool OverlapPoint(Vec2 world) const { return worldShape().Contains(world); }

  // Order in which colliders were enabled first; ties in queries keep it.
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Builds the world shape from the local-to-world matrix.
  virtual Shape2D BuildShape(const Matrix2D& localToWorld) const = 0;
  // The matrix the shape is built with: the object's, or that with a mirror in front of it for a
  // shape that follows a flipped sprite. A change of it rebuilds the shape.
  virtual Matrix2D ShapeMatrix(const Matrix2D& localToWorld) const { return localToWorld; }
  // Call when a shape setting changes.
  void Invalidate() { shapeValid_ = false; }

 private:
  bool isTrigger_ = false;
  Vec2 offset_{};
  uint64_t serial_ = 0;
  mutable Shape2D shape_;
  mutable Matrix2D shapeMatrix_{};
  mutable bool shapeValid_ = false;
};

}  // namespace eng
