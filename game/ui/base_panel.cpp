/*
 * Shows and hides a dialog by combining three things: the canvas group's alpha and input blocking,
 * a slide of the body, and the panel manager's open count. Awake must run first, since it fetches
 * the canvas group that the rest relies on. Open and Close each change the count once per call, so
 * callers have to pair them.
 */
#include "game/ui/base_panel.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sa_util.h"

namespace {

void CountOpen(int change) {
  if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(change);
}

}  // namespace

void BasePanel::Awake() {
  canvasGroup = GetComponent<eng::CanvasGroup>();
  if (PanelManager* panels = PanelManager::Instance.get()) panels->AddPanel(gameObject(), layer);
  if (eng::Button* back = backButton.get()) back->onClick.Add(this, [this] { Close({}); });
}

// A 1080x2400 screen gives 0.45 / 0.5625 = 0.8; a zero height gives 1 instead of dividing by zero.
float BasePanel::ScreenFitScale() {
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  if (h <= 0) return 1;
  return (w / h) / kReferenceAspect;
}

void BasePanel::UIAdaptation() {
  if (eng::RectTransform* body = panelUi.get()) {
    const float s = ScreenFitScale();
    body->SetLocalScale({s, s, 1});
  }
}

// False as soon as Close starts, because input blocking is dropped before the slide while alpha
// stays up until its end.
bool BasePanel::IsShown() const {
  const eng::CanvasGroup* group = canvasGroup.get();
  return group && group->alpha() > 0 && group->blocksRaycasts();
}

void BasePanel::Open(CompleteEvent completeEvent) {
  UIAdaptation();
  if (eng::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  CountOpen(+1);
  if (!panelUi) {  // nothing to slide: the panel is simply there
    if (completeEvent) completeEvent();
    return;
  }
  SAUtil::ShowPanelMove(panelUi.get(), std::move(completeEvent), kSlideSeconds);
}

void BasePanel::Close(CompleteEvent completeEvent) {
  CountOpen(-1);
  if (eng::CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(false);
  // The slide can outlive the panel, so the callback holds a Ref and still runs completeEvent if
  // the panel is gone.
  eng::Ref<BasePanel> self(this);
  auto hidden = [self, completeEvent = std::move(completeEvent)] {
    if (BasePanel* panel = self.get())
      if (eng::CanvasGroup* group = panel->canvasGroup.get()) group->SetAlpha(0);
    if (completeEvent) completeEvent();
  };
  if (!panelUi) {
    hidden();
    return;
  }
  SAUtil::HidePanelMove(panelUi.get(), std::move(hidden), kSlideSeconds);
}
