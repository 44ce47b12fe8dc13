/*
 * Links an enabled clipper to its RectTransform and unlinks it on disable.
 */
#include "engine/ui/mask.h"

#include "engine/ui/rect_transform.h"

namespace eng {

void Clipper::OnEnable() {
  if (RectTransform* rt = RectOf(this)) rt->clipper_ = this;
}

void Clipper::OnDisable() {
  // Another clipper may have taken the slot since.
  if (RectTransform* rt = RectOf(this); rt && rt->clipper_ == this) rt->clipper_ = nullptr;
}

}  // namespace eng
