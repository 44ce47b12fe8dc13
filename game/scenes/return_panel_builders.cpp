/*
 * Builds the exit, loading and network notice panels from their prefabs and binds the buttons
 * handled here. A builder passes nullptr on when its prefab gives no panel. The click handlers
 * hold a Ref and check it on each click, so they do nothing once the panel is gone.
 */
#include "game/scenes/return_panel_builders.h"

#include "engine/prefab/prefabs.h"
#include "game/base/click_binding.h"
#include "game/startup/return_panels.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/network_error_panel.h"

namespace return_panel_builders {

namespace {

template <class T>
T* Make(const char* address, eng::Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  return prefabs ? prefabs->InstantiateAs<T>(address, parent) : nullptr;
}

}  // namespace

ExitPanel* BuildExitPanel(eng::Transform* parent) {
  auto* panel = Make<ExitPanel>(kExitPanel, parent);
  if (!panel) return nullptr;
  eng::Ref<eng::GameObject> panelObject(panel->gameObject());
  // The path starts at the panel's root; a missing button reaches BindClick as nullptr and the
  // panel is still returned.
  eng::Transform* back = panel->transform()->Find("ExitUI/Back_Button");
  BindClick(back ? back->gameObject() : nullptr, [panelObject] {
    if (auto* p = panelObject.get()) p->SetActive(false);
  });
  return panel;
}

LoadingPanel* BuildLoadingPanel(eng::Transform* parent) {
  return Make<LoadingPanel>(kLoadingPanel, parent);
}

NetworkErrorPanel* BuildNetworkErrorPanel(eng::Transform* parent) {
  // Made active so the panel binds its buttons now, before the confirm's binding below.
  auto* panel = Make<NetworkErrorPanel>(kNetworkErrorPanel, parent);
  if (!panel) return nullptr;
  // Confirming does nothing else, so it must at least take the notice away.
  eng::Ref<NetworkErrorPanel> self(panel);
  BindClick(panel->Notarize_button.get(), [self] {
    if (NetworkErrorPanel* p = self.get()) {
      p->Notarize();
      p->OnExit();
    }
  });
  panel->gameObject()->SetActive(false);
  return panel;
}

void OpenNetworkErrorPanel(NetworkErrorPanel* panel) {
  if (!panel) return;
  // Activation comes before OnEnter, so the entry code runs on an active object.
  panel->gameObject()->SetActive(true);
  panel->OnEnter();
}

}  // namespace return_panel_builders
