#pragma once
// A rectangle of `size` (local units) centred on the offset.
#include "engine/world/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) {
    size_ = s;
    Invalidate();
  }

 protected:
  Shape2D BuildShape(const Matrix2D& m) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
