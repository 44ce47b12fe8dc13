/*
 * Builds the mesh of a sprite in a UI rect and decides which points of it can be hit. Setters mark
 * the vertices dirty; OnPopulateMesh then selects the texture and hands over to Simple, Sliced or
 * Filled. Simple and Filled draw inside DrawRect, which may fit the sprite's aspect, while Sliced
 * takes the whole rect. Hit testing uses the same DrawRect and radial outline as drawing, so the
 * two must change together.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}
void UiImage::SetType(ImageType t) {
  type_ = t;
  SetVerticesDirty();
}
void UiImage::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}
void UiImage::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetVerticesDirty();
}
void UiImage::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void UiImage::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  SetVerticesDirty();
}
void UiImage::SetFillAmount(float amount) {
  amount = mathf::Clamp01(amount);
  // Compared after clamping, so setting 1.2 on an already full image causes no rebuild.
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void UiImage::SetBorder(SliceBorder b) {
  border_ = b;
  SetVerticesDirty();
}

Vec2 UiImage::preferredSize() const {
  if (!sprite_) return {0, 0};
  return {static_cast<float>(sprite_->rect.width), static_cast<float>(sprite_->rect.height)};
}

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  // With both anchors at one point, the size delta is the whole size and not an addition to the
  // parent's span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(preferredSize());
}

namespace {

struct UvBox {
  float u0, v0, u1, v1;  // v0 at the bottom of the picture
};

UvBox SpriteUv(const Sprite* s) {
  if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0)
    return {0, 1, 1, 0};
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  // Sprite rows count from the top, so the bottom edge has the larger v: y 64 and height 32 in a
  // texture 256 high give v0 0.375 and v1 0.25.
  return {s->rect.x / tw, (s->rect.y + s->rect.height) / th, (s->rect.x + s->rect.width) / tw,
          s->rect.y / th};
}

// Texture coordinate of a point of `r` (linear over the rect). Edge points computed by angle land
// a rounding error outside the rect, and a renderer rejects the whole draw for one coordinate
// outside the picture, so the result is kept inside it.
Vec2 UvAt(const Rect& r, const UvBox& uv, Vec2 p) {
  float tx = r.width != 0 ? mathf::Clamp01((p.x - r.x) / r.width) : 0;
  float ty = r.height != 0 ? mathf::Clamp01((p.y - r.y) / r.height) : 0;
  return {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v0 + (uv.v1 - uv.v0) * ty};
}

void Quad(UiMesh& m, Rect r, UvBox uv) {
  Color w = Color::White();
  UiVertex q[4] = {{{r.xMin(), r.yMin()}, w, {uv.u0, uv.v0}},
                   {{r.xMin(), r.yMax()}, w, {uv.u0, uv.v1}},
                   {{r.xMax(), r.yMax()}, w, {uv.u1, uv.v1}},
                   {{r.xMax(), r.yMin()}, w, {uv.u1, uv.v0}}};
  m.AddQuad(q);
}

TextureRef RefOf(const Sprite* s) {
  TextureRef t;
  if (s) t.texture = s->texture;
  return t;
}

}  // namespace

Rect UiImage::DrawRect(const Rect& r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0)
    return r;
  float aspect = static_cast<float>(sprite_->rect.width) / static_cast<float>(sprite_->rect.height);
  Rect out = r;
  // A rect wider than the sprite's shape keeps its height and is centred across: 200 x 100 with a
  // square sprite becomes 100 x 100, moved in by 50. The floor avoids dividing by a zero height.
  if (r.width / std::max(1e-6f, r.height) > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) / 2;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) / 2;
  }
  return out;
}

void UiImage::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  if (sprite_ && (!sprite_->texture || !sprite_->texture->image())) return;  // released picture
  // Without a sprite this is an empty reference, and the rect is still drawn, as plain white
  // geometry.
  mesh.UseTexture(RefOf(sprite_.get()));
  switch (type_) {
    case ImageType::Simple:
      Simple(mesh, DrawRect(rect));
      break;
    case ImageType::Sliced:
      Sliced(mesh, rect, pixelsPerUnit);
      break;
    case ImageType::Filled:
      Filled(mesh, DrawRect(rect));
      break;
  }
}

void UiImage::Simple(UiMesh& m, const Rect& r) {
  Quad(m, r, SpriteUv(sprite_.get()));
}

void UiImage::Sliced(UiMesh& m, const Rect& r, float /*pixelsPerUnit*/) {
  UvBox uv = SpriteUv(sprite_.get());
  if (!sprite_) return Quad(m, r, uv);
  float sw = static_cast<float>(sprite_->rect.width), sh = static_cast<float>(sprite_->rect.height);
  // Borders in UI units (one sprite pixel per unit), shrunk together when the rect is too small.
  float l = std::max(0.0f, border_.left), rr = std::max(0.0f, border_.right);
  float b = std::max(0.0f, border_.bottom), t = std::max(0.0f, border_.top);
  // Borders wider than the sprite would cross over and turn the middle inside out: they share the
  // sprite between them instead.
  if (l + rr > sw) {
    // Left and right borders of 30 on a sprite 40 wide become 20 each, leaving no middle.
    float k = sw / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > sh) {
    float k = sh / (b + t);
    b *= k;
    t *= k;
  }
  // This second shrink affects positions only. Borders of 20 and 20 in a rect 30 wide are drawn 15
  // wide each, yet still show their full 20 sprite pixels.
  float kx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1;
  float ky = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1;
  float xs[4] = {r.xMin(), r.xMin() + l * kx, r.xMax() - rr * kx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b * ky, r.yMax() - t * ky, r.yMax()};
  float us[4] = {uv.u0, uv.u0 + (uv.u1 - uv.u0) * (l / sw), uv.u1 - (uv.u1 - uv.u0) * (rr / sw),
                 uv.u1};
  float vs[4] = {uv.v0, uv.v0 + (uv.v1 - uv.v0) * (b / sh), uv.v1 - (uv.v1 - uv.v0) * (t / sh),
                 uv.v1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      Rect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
      // Missing borders and squeezed middles give empty cells; with no borders at all only the
      // centre quad remains.
      if (cell.width <= 0 || cell.height <= 0) continue;
      Quad(m, cell, {us[x], vs[y], us[x + 1], vs[y + 1]});
    }
}

void UiImage::Filled(UiMesh& m, const Rect& r) {
  UvBox uv = SpriteUv(sprite_.get());
  float a = fillAmount_;
  if (a <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect part = r;
    if (fillMethod_ == FillMethod::Horizontal) {
      part.width = r.width * a;
      if (fillOrigin_ == 1) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * a;
      if (fillOrigin_ == 1) part.y = r.yMax() - part.height;
    }
    // Coordinates come from the full rect, so the picture is uncovered and not squeezed. For x 0
    // to 200, amount 0.25 and origin 1, the part starts at 150 and shows the last quarter.
    Vec2 p0 = UvAt(r, uv, {part.xMin(), part.yMin()}), p1 = UvAt(r, uv, {part.xMax(), part.yMax()});
    Quad(m, part, {p0.x, p0.y, p1.x, p1.y});
    return;
  }
  if (a >= 1) return Quad(m, r, uv);
  std::vector<Vec2> fan = RadialFillOutline(r, a, fillOrigin_, fillClockwise_);
  // Taken before the fan is added, because the mesh may already hold vertices and indices count
  // from its start.
  int base = static_cast<int>(m.vertices.size());
  for (Vec2 p : fan) m.AddVertex({p, Color::White(), UvAt(r, uv, p)});
  // Triangles share the outline's first point; fewer than three points give none.
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
    m.AddTriangle(base, base + i, base + i + 1);
}

bool UiImage::IsRaycastLocationValid(Vec2 p) const {
  if (type_ != ImageType::Filled || fillAmount_ >= 1) return true;
  const RectTransform* rt = rectTransform();
  if (!rt) return true;
  Rect r = DrawRect(rt->rect());
  if (fillAmount_ <= 0) return false;
  if (fillMethod_ == FillMethod::Horizontal) {
    float t = r.width > 0 ? (p.x - r.x) / r.width : 0;
    // With amount 0.25, origin 1 accepts fractions from 0.75 up and origin 0 those up to 0.25.
    return fillOrigin_ == 1 ? t >= 1 - fillAmount_ : t <= fillAmount_;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float t = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return fillOrigin_ == 1 ? t >= 1 - fillAmount_ : t <= fillAmount_;
  }
  std::vector<Vec2> fan = RadialFillOutline(r, fillAmount_, fillOrigin_, fillClockwise_);
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b),
          d3 = Vec2::Cross(a - c, p - c);
    // A point is outside only when the signs are mixed. This holds for either winding, so both
    // sweep directions work, and points on an edge count as hits.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace eng
