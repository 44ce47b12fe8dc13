#pragma once
// A polygon collider: one or more closed paths in local units (shifted by the offset), filled by
// the even-odd rule so that inner paths are holes. It can be shaped from a sprite's alpha outline.
#include <vector>

#include "engine/core/object.h"
#include "engine/world/collider2d.h"
#include "engine/world/sprite_outline.h"

namespace eng {

struct Sprite;
class SpriteRenderer;

class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  const std::vector<Vec2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vec2> points);  // grows the path list as needed
  void SetPathCount(int count);
  // Path 0.
  const std::vector<Vec2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) {
    SetPathCount(1);
    SetPath(0, std::move(points));
  }
  // Replaces the paths by the outline of the sprite's opaque pixels (local units, as the sprite
  // is drawn by a SpriteRenderer on this object). False and no change when the sprite has no
  // pixels; true with zero paths when nothing is opaque. A shape made this way mirrors with the
  // flips of the sprite renderer the object has when it is made (now and later), so a flipped
  // piece is hit where it is seen; paths set by hand do not.
  bool CreateFromSprite(const Sprite& sprite, const OutlineOptions& options = {});
  bool followsSpriteFlip() const { return fromSprite_; }
  // On first enable without paths, a sprite renderer on the object gives the shape (as a freshly
  // added polygon collider does in the usual editors); otherwise a default pentagon.
  bool autoShapeFromSprite = true;

 protected:
  void Awake() override;
  Shape2D BuildShape(const Matrix2D& m) const override;
  Matrix2D ShapeMatrix(const Matrix2D& localToWorld) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  bool fromSprite_ = false;
  Ref<SpriteRenderer> renderer_;
};

}  // namespace eng
