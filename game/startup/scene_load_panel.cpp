/*
 * Covers the screen and swallows input while a level scene loads or unloads. ShowPanel starts one
 * coroutine, which raises the cover, waits and then calls Close.
 */
#include "game/startup/scene_load_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/startup/panel_manager.h"

void SceneLoadPanel::ShowPanel() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  // A new load while the cover is up restarts its minimum time.
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Cover());
}

eng::Routine SceneLoadPanel::Cover() {
  if (auto* group = canvasGroup.get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  // Both waits must pass: a load done in 0.4 s stays covered for 1.5 s, a 4 s one until it
  // finishes.
  co_await eng::WaitForSeconds(kMinimumSeconds);
  co_await eng::WaitUntil([] {
    auto* panels = PanelManager::Instance.get();
    return !panels || panels->loadFinish;
  });
  Close();
  running_ = {};
}

void SceneLoadPanel::Close() {
  if (auto* group = canvasGroup.get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

bool SceneLoadPanel::showing() const {
  auto* group = canvasGroup.get();
  return group && group->alpha() > 0;
}
