/*
 * Draws a texture as one quad and derives a natural size from the part uvRect_ selects; changing
 * either marks the mesh for rebuilding.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  if (t == texture_) return;
  texture_ = std::move(t);
  SetVerticesDirty();
}

void RawImage::SetUVRect(Rect r) {
  uvRect_ = r;
  SetVerticesDirty();
}

// Counts only the visible part: a 200 by 100 texture shown at half width wants 100 by 100.
Vec2 RawImage::preferredSize() const {
  if (!texture_) return {0, 0};
  return {texture_->width() * uvRect_.width, texture_->height() * uvRect_.height};
}

void RawImage::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && texture_) {
    // With both anchors at one point, sizeDelta is the full size and the parent adds nothing.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(preferredSize());
  }
}

void RawImage::OnPopulateMesh(UiMesh& m, const Rect& r, float) {
  if (texture_ && !texture_->image()) return;
  TextureRef t;
  t.texture = texture_;
  m.UseTexture(t);
  // uvRect has its origin at the lower-left; textures store the top row first.
  float u0 = uvRect_.x, u1 = uvRect_.x + uvRect_.width;
  // Flips v: y 0 with height 0.25 gives vb 1 and vt 0.75.
  float vb = 1 - uvRect_.y, vt = 1 - (uvRect_.y + uvRect_.height);
  Color w = Color::White();
  UiVertex q[4] = {{{r.xMin(), r.yMin()}, w, {u0, vb}},
                   {{r.xMin(), r.yMax()}, w, {u0, vt}},
                   {{r.xMax(), r.yMax()}, w, {u1, vt}},
                   {{r.xMax(), r.yMin()}, w, {u1, vb}}};
  m.AddQuad(q);
}

}  // namespace eng
