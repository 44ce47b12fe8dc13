/*
 * Fits a root canvas to the screen and answers scale and camera queries from the topmost canvas.
 * UpdateRoot works out the pixels per unit, sizes the rect in canvas units, then centres it on the
 * screen or lays it over the camera's view. Enabling a canvas registers it with the UI system and
 * fits it at once. Refit does nothing while the canvas is disabled, so settings changed meanwhile
 * take effect on enabling.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera_view.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"

namespace eng {

Camera* Canvas::worldCamera() const {
  return camera_.get();
}
void Canvas::SetWorldCamera(Camera* camera) {
  camera_ = Ref<Camera>(camera);
  Refit();
}

void Canvas::Refit() {
  if (isActiveAndEnabled()) UpdateRoot(Screen::size());
}

RectTransform* Canvas::rectTransform() const {
  return RectOf(this);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Climbs to the very top instead of stopping at the first canvas found; disabled ancestors are
// passed over.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

// UpdateRoot leaves scale_ untouched on nested canvases, so the root's value is the one to read.
float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  return root->scale_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
  return root->camera_.get();
}

void Canvas::UpdateRoot(Vec2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  float s = 1;
  if (scaleMode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
      referenceResolution_.y > 0 && screen.x > 0 && screen.y > 0) {
    // Blending logarithms treats doubling and halving evenly. With a 1080x1920 reference, a
    // 2160x1920 screen gives lw 1 and lh 0, so match 0.5 yields 2^0.5, about 1.41.
    float lw = std::log2(screen.x / referenceResolution_.x);
    float lh = std::log2(screen.y / referenceResolution_.y);
    s = std::exp2(lw + (lh - lw) * mathf::Clamp01(match_));
  }
  scale_ = s;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // A 1080x2400 screen at match 1 has s = 1.25 and becomes 864x1920 units.
  rt->SetSizeDelta(screen / s);
  Camera* cam = eventCamera();
  if (!cam) {
    rt->SetAnchoredPosition(screen / 2);
    if (rt->localRotation() != 0) rt->SetLocalRotation(0);
    if (!(rt->localScale() == Vec3{s, s, 1})) rt->SetLocalScale({s, s, 1});
    return;
  }
  // In front of the camera, covering exactly what it shows.
  CameraView v = ViewOf(cam, screen);
  const Matrix2D& m = v.screenToWorld;
  Vec2 centre = m.MultiplyPoint(screen / 2);
  // The length of the matrix's first column is world units per screen pixel, and its direction is
  // the camera's rotation. Multiplying by s gives world units per canvas unit.
  float k = std::sqrt(m.a * m.a + m.b * m.b);
  float rot = std::atan2(m.b, m.a) * kRad2Deg;
  Vec3 lp = rt->localPosition();
  if (!(lp.xy() == centre)) rt->SetAnchoredPosition(centre);
  if (rt->localRotation() != rot) rt->SetLocalRotation(rot);
  if (!(rt->localScale() == Vec3{s * k, s * k, 1})) rt->SetLocalScale({s * k, s * k, 1});
}

void Canvas::OnEnable() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    LogError("A Canvas needs a RectTransform: " + gameObject()->name());
    return;
  }
  rt->canvas_ = this;
  if (UiSystem* ui = UiSystem::Get()) ui->Register(this);
  UpdateRoot(Screen::size());
}

// OnDestroy calls this as well, so it can run twice; canvas_ is cleared only if it still points
// here.
void Canvas::OnDisable() {
  if (RectTransform* rt = rectTransform(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

}  // namespace eng
