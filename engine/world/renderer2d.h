#pragma once
// Base of everything drawn in the world (sprite renderers, particle bursts). It carries the
// sorting settings and hands the frame renderer textured quads in world space.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world/layers.h"

namespace eng {

struct Sprite;

struct TextureRef;

// One textured quad in world space. Corners in order bottom-left, top-left, top-right,
// bottom-right of the picture as shown (after flips). uv are 0..1 over the whole texture with
// (0, 0) at the top-left of the image, the way images are stored (top row first). The picture is
// the sprite's texture, or `texture` when set (glyph pages of world text; owned by the renderer
// that made the quad, valid until it changes).
struct WorldQuad {
  const Sprite* sprite = nullptr;
  const TextureRef* texture = nullptr;
  Vec2 position[4];
  Vec2 uv[4];
  Color color{};
};

class Renderer2D : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayer_.name(); }
  void SetSortingLayerName(std::string name) { sortingLayer_.Set(std::move(name)); }
  // Position of the sorting layer in the App's list (unknown names count as "Default").
  int sortingLayerValue() const { return sortingLayer_.value(); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // World-space bounding box of what is drawn; empty (zero size at the position) when nothing.
  virtual Rect bounds() const = 0;
  // Appends this frame's quads (none when there is nothing to draw).
  virtual void AppendQuads(std::vector<WorldQuad>& out) const = 0;

  // Creation order, used when everything else sorts equal.
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SortingLayerRef sortingLayer_;
  int sortingOrder_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace eng
