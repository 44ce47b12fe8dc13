#pragma once
// Draws one sprite in the world at its transform: pivot at the object's position, size in world
// units = sprite pixels / pixelsPerUnit, scaled and rotated by the transform, tinted by `color`.
#include <algorithm>
#include <memory>

#include "engine/core/object.h"
#include "engine/world/color_target.h"
#include "engine/world/renderer2d.h"

namespace eng {

class SpriteMask;

class SpriteRenderer : public Renderer2D, public ColorTarget {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  // A radial fill, as a waiting ring empties: only `radialFill` (0..1) of the picture shows,
  // swept from `fillOrigin` (0 bottom, 1 right, 2 top, 3 left) clockwise unless told otherwise,
  // about the sprite's centre. 1 draws the whole sprite. Flips mirror the sweep with the picture.
  float radialFill() const { return radialFill_; }
  void SetRadialFill(float amount) { radialFill_ = mathf::Clamp01(amount); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  // Shown only inside that mask's window (a lens); nullptr shows the whole sprite. While the
  // mask is hidden or gone the sprite shows nothing. A masked sprite draws whole (no radial fill).
  SpriteMask* maskInside() const;
  void SetMaskInside(SpriteMask* mask);

  // The sprite's rectangle in the object's local space (world units before the transform),
  // flips not applied (they mirror about the pivot). Zero size without a sprite.
  Rect localBounds() const;
  Rect bounds() const override;
  void AppendQuads(std::vector<WorldQuad>& out) const override;
  // Whether a world point lies on the sprite's rectangle (not its alpha).
  bool ContainsWorldPoint(Vec2 world) const;

 private:
  void AppendFill(const WorldQuad& whole, const Matrix2D& m, std::vector<WorldQuad>& out) const;
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  float radialFill_ = 1;
  int fillOrigin_ = 2;
  bool fillClockwise_ = true;
  Ref<SpriteMask> maskInside_;
  bool masked_ = false;
};

// The sprite's local quad and texture coordinates (shared with particle bursts). Returns false
// when the sprite cannot be drawn (null, no texture, empty rect).
bool SpriteLocalQuad(const Sprite& sprite, bool flipX, bool flipY, Vec2 corners[4], Vec2 uv[4]);

}  // namespace eng
