/*
 * Walks a canvas's rect tree and hands each visible graphic's mesh to the batcher in device
 * pixels, with tint, group alpha and clip applied. Draw fills the per-pass members that Visit
 * reads, while alpha and clip travel down by value, so a change in one branch does not reach its
 * siblings. Clip rectangles come from the device bounds of each clipper on the way down.
 */
#include "engine/ui/canvas_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Takes the axis-aligned box around the four transformed corners, so a rotated rect yields its
// enclosing box. Edges round to the nearest pixel, halves upward: 10.4 to 20.5 becomes x 10 and
// width 11.
RectInt DeviceBounds(const RectTransform* rt, const Matrix2D& toDevice) {
  Vec3 c[4];
  rt->GetWorldCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : c) {
    Vec2 d = toDevice.MultiplyPoint(w.xy());
    x0 = std::min(x0, d.x);
    y0 = std::min(y0, d.y);
    x1 = std::max(x1, d.x);
    y1 = std::max(y1, d.y);
  }
  int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
  int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

namespace {
RectInt Intersect(const RectInt& a, const RectInt& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not overlap give a size of 0, never a negative one, which lets Visit test
  // for an empty clip by comparing with 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void CanvasRenderer::Draw(Canvas& canvas, Batcher& batcher, const Matrix2D& worldToScreen,
                          int screenHeight) {
  RectTransform* rt = canvas.rectTransform();
  if (!rt) return;
  canvas_ = &canvas;
  batcher_ = &batcher;
  // Applied after the screen mapping, the flip turns y 100 on a 600 pixel high screen into 500.
  toDevice_ = Matrix2D{1, 0, 0, -1, 0, static_cast<float>(screenHeight)} * worldToScreen;
  pixelsPerUnit_ = canvas.scaleFactor();
  drawn_ = 0;
  // A nested canvas drawn on its own still inherits the groups above it.
  float alpha = 1;
  if (Transform* p = rt->parent()) alpha = CanvasGroup::Resolve(p->gameObject()).alpha;
  batcher.SetClip(std::nullopt);
  Visit(rt, {alpha, std::nullopt});
  batcher.SetClip(std::nullopt);
}

void CanvasRenderer::Visit(RectTransform* rt, State s) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  if (Canvas* c = rt->canvas(); c && c != canvas_ && c->overrideSorting()) return;
  if (CanvasGroup* g = rt->canvasGroup(); g && g->isActiveAndEnabled())
    s.alpha = g->ignoreParentGroups() ? g->alpha() : s.alpha * g->alpha();
  if (s.alpha <= 0) return;  // nothing below can show
  Clipper* clipper = rt->clipper();
  if (clipper && !clipper->isActiveAndEnabled()) clipper = nullptr;
  Graphic* gr = rt->graphic();
  // A clipper that hides its own graphic still clips its children, so only the drawing is skipped
  // here and the walk goes on below.
  if (gr && gr->isActiveAndEnabled() && (!clipper || clipper->showsOwnGraphic()) &&
      !(s.clip && s.clip->width == 0)) {
    Color tint = gr->color() * gr->tint();
    float a = tint.a * s.alpha;
    if (a > 0) {
      const UiMesh& mesh = gr->GetMesh(pixelsPerUnit_);
      if (!mesh.indices.empty()) {
        Matrix2D m = toDevice_ * rt->localToWorld();
        scratch_.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
          const UiVertex& v = mesh.vertices[i];
          Vec2 p = m.MultiplyPoint(v.pos);
          Vertex& o = scratch_[i];
          o.x = p.x;
          o.y = p.y;
          // Vertices that bring their own colour skip the graphic's colour but keep the widget
          // tint; their alpha still uses the full product.
          const Color& rgb = v.ownColor ? gr->tint() : tint;
          o.r = ToByte(v.color.r * rgb.r);
          o.g = ToByte(v.color.g * rgb.g);
          o.b = ToByte(v.color.b * rgb.b);
          o.a = ToByte(v.color.a * a);
          o.u = v.uv.x;
          o.v = v.uv.y;
        }
        batcher_->SetClip(s.clip);
        for (const auto& part : mesh.parts)
          batcher_->AddMesh(part.texture, scratch_.data(), static_cast<int>(scratch_.size()),
                            mesh.indices.data() + part.firstIndex, part.indexCount);
        ++drawn_;
      }
    }
  }
  if (clipper) {
    // The clip narrows only after the clipper's own graphic has been queued, so it binds the
    // descendants and not that graphic.
    RectInt r = DeviceBounds(rt, toDevice_);
    s.clip = s.clip ? Intersect(*s.clip, r) : r;
    if (s.clip->width == 0 || s.clip->height == 0) return;
  }
  for (Transform* t : rt->children())
    if (auto* child = AsRect(t)) Visit(child, s);
}

}  // namespace eng
