// Shapes of the box, circle and polygon colliders.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_renderer.h"

namespace eng {

Shape2D BoxCollider2D::BuildShape(const Matrix2D& m) const {
  // The offset is added before the matrix, so it scales and turns with the object. Size 2 by 1
  // with offset (1, 0) under a scale of 2 covers x 0..4 and y -1..1.
  Vec2 o = offset(), h = size_ * 0.5f;
  return Shape2D::Polygon(
      {{m.MultiplyPoint(o + Vec2{-h.x, -h.y}), m.MultiplyPoint(o + Vec2{h.x, -h.y}),
        m.MultiplyPoint(o + Vec2{h.x, h.y}), m.MultiplyPoint(o + Vec2{-h.x, h.y})}});
}

Shape2D CircleCollider2D::BuildShape(const Matrix2D& m) const {
  // These are the lengths of the transformed axes, so neither rotation nor a mirroring negative
  // scale changes the radius. Scales of 2 and 3 turn a radius of 0.5 into 1.5.
  float sx = Vec2{m.a, m.b}.Length(), sy = Vec2{m.c, m.d}.Length();
  return Shape2D::Circle(m.MultiplyPoint(offset()), radius_ * std::max(sx, sy));
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  // Returned by reference for a bad index, so it has to outlive the call.
  static const std::vector<Vec2> kEmpty;
  if (index < 0 || index >= pathCount()) return kEmpty;
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  // Growing may leave gaps: setting path 2 on an empty collider creates paths 0 and 1 without
  // points.
  if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  // Points given by hand are not mirrored when the sprite flips; see ShapeMatrix.
  fromSprite_ = false;
  Invalidate();
}

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<size_t>(std::max(0, count)));
  fromSprite_ = false;
  Invalidate();
}

bool PolygonCollider2D::CreateFromSprite(const Sprite& sprite, const OutlineOptions& options) {
  auto outline = TraceSpriteOutline(sprite, options);
  // On failure the earlier paths and their origin flag stay as they were.
  if (!outline) {
    LogWarning("PolygonCollider2D: sprite " + sprite.name + " has no pixels to shape " + name() +
               " from");
    return false;
  }
  paths_ = std::move(*outline);
  fromSprite_ = true;
  // Looked up once: queries ask for the shape of every collider, far too often to search the
  // object's components each time.
  renderer_ = GetComponent<SpriteRenderer>();
  Invalidate();
  return true;
}

// The flip is part of the matrix that worldShape() compares, so flipping the sprite rebuilds the
// shape without a call to Invalidate. BuildShape adds the offset before applying this matrix, so
// the offset is mirrored too.
Matrix2D PolygonCollider2D::ShapeMatrix(const Matrix2D& m) const {
  if (!fromSprite_) return m;
  const SpriteRenderer* sr = renderer_.get();
  if (!sr || (!sr->flipX() && !sr->flipY())) return m;
  // The sprite mirrors about its pivot, the object's origin: so does its outline.
  return m * Matrix2D{sr->flipX() ? -1.0f : 1.0f, 0, 0, sr->flipY() ? -1.0f : 1.0f, 0, 0};
}

void PolygonCollider2D::Awake() {
  // Paths set before Awake win over both the sprite's outline and the default shape.
  if (!paths_.empty() || !autoShapeFromSprite) return;
  if (auto* sr = GetComponent<SpriteRenderer>();
      sr && sr->sprite() && CreateFromSprite(*sr->sprite()))
    return;
  // The usual default shape of a new polygon collider.
  std::vector<Vec2> pentagon;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top, (0, 0.5), and goes counter-clockwise in steps of 72 degrees.
    float a = kPi / 2 + i * 2 * kPi / 5;
    pentagon.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  paths_ = {std::move(pentagon)};
}

Shape2D PolygonCollider2D::BuildShape(const Matrix2D& m) const {
  std::vector<std::vector<Vec2>> world;
  world.reserve(paths_.size());
  Vec2 o = offset();
  for (const auto& path : paths_) {
    auto& w = world.emplace_back();
    w.reserve(path.size());
    for (Vec2 p : path) w.push_back(m.MultiplyPoint(p + o));
  }
  return Shape2D::Polygon(std::move(world));
}

}  // namespace eng
