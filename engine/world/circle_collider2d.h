#pragma once
// A circle of `radius` (local units) around the offset. A non-uniform scale keeps it round, using
// the larger of the two axis scales.
#include "engine/world/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Invalidate();
  }

 protected:
  Shape2D BuildShape(const Matrix2D& m) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
