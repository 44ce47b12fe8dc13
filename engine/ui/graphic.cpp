/*
 * Registers an enabled graphic on its RectTransform, where drawing and ray casting look it up, and
 * caches its mesh until the rect, the scale or the dirty flag asks for a rebuild.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
  return RectOf(this);
}

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

void Graphic::OnEnable() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    LogError("A UI graphic needs a RectTransform: " + gameObject()->name());
    return;
  }
  if (rt->graphic_ && rt->graphic_ != this)
    LogWarning("Two graphics on one UI object; only the last one draws: " + gameObject()->name());
  rt->graphic_ = this;
  dirty_ = true;
}

void Graphic::OnDisable() {
  // If a second graphic took over the slot, disabling the first must not unhook it.
  if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

void Graphic::OnDestroy() {
  OnDisable();
}

const UiMesh& Graphic::GetMesh(float pixelsPerUnit) {
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  if (dirty_ || !(r == builtRect_) || pixelsPerUnit != builtScale_) {
    mesh_.Clear();
    OnPopulateMesh(mesh_, r, pixelsPerUnit);
    builtRect_ = r;
    builtScale_ = pixelsPerUnit;
    // Cleared after the build, so a SetVerticesDirty call made inside OnPopulateMesh does not
    // cause another one.
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace eng
