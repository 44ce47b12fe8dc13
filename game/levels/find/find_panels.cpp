#include "game/levels/find/find_panels.h"

#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/find/finish_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/prefab_place.h"

namespace find_panels {

FindListEnterManager* BuildFindList(eng::Transform* panelCanvas) {
  return game_prefabs::Place<FindListEnterManager>(kFindListPanel, panelCanvas);
}

FinishPanel* BuildFinishPanel(eng::Transform* panelCanvas) {
  return game_prefabs::Place<FinishPanel>(kFinishPanel, panelCanvas);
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
