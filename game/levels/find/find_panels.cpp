#include "game/levels/find/find_panels.h"

#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/find/finish_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"

namespace find_panels {

namespace {

// The prefabs' roots are inactive, so nothing wakes before the whole tree is bound.
template <class T>
T* Build(const char* address, eng::Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  T* made = prefabs ? prefabs->InstantiateAs<T>(address, parent) : nullptr;
  if (made) made->gameObject()->SetActive(true);
  return made;
}

}  // namespace

FindListEnterManager* BuildFindList(eng::Transform* panelCanvas) {
  return Build<FindListEnterManager>(kFindListPanel, panelCanvas);
}

FinishPanel* BuildFinishPanel(eng::Transform* panelCanvas) {
  return Build<FinishPanel>(kFinishPanel, panelCanvas);
}

void Build(PanelManager* panels) {
  if (!panels) return;
  eng::Transform* canvas = panels->transform();
  FinishPanel* finish = BuildFinishPanel(canvas);
  FindListEnterManager* list = BuildFindList(canvas);
  panels->finish_panel = finish;
  // The list takes the home's place; the results are a dialog (a BasePanel, placed when it wakes).
  if (list) panels->AddPanel(list->gameObject(), PanelLayer::Home);
}

}  // namespace find_panels
