/*
 * Stores an enabled group on its RectTransform, so tree walks reach it without a component search,
 * and folds the groups from an object up to the root into one state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void CanvasGroup::OnEnable() {
  if (RectTransform* rt = RectOf(this)) rt->canvasGroup_ = this;
}

void CanvasGroup::OnDisable() {
  // Another group may have taken the slot since; only the registered one may empty it.
  if (RectTransform* rt = RectOf(this); rt && rt->canvasGroup_ == this) rt->canvasGroup_ = nullptr;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
  State s;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    const auto* rt = AsRect(t);
    const CanvasGroup* g = rt ? rt->canvasGroup() : t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) continue;
    s.alpha *= g->alpha_;
    s.interactable = s.interactable && g->interactable_;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
    // This group's own values are already folded in: alpha 0.5 here under a parent of 0.5 gives
    // 0.5, not 0.25.
    if (g->ignoreParentGroups_) break;
  }
  return s;
}

}  // namespace eng
