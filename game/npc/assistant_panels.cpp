/*
 * Connects the waiters' panel to the prefab system. RegisterTypes tells the registry how to fill
 * the panel and its rows from prefab properties, and Build creates the panel under the panel
 * manager. Registration belongs before Build, because the prefab is made of these component types.
 */
#include "game/npc/assistant_panels.h"

#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/home/unlock_count.h"
#include "game/npc/assistant_item.h"
#include "game/npc/assistant_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"

namespace assistant_panels {

void RegisterTypes(eng::ComponentRegistry& registry) {
  registry.Register<AssistantPanel>("AssistantPanel",
                                    [](AssistantPanel& p, eng::PropertyReader& r) {
                                      // The properties shared with other panels are read by the
                                      // base reader, so only the row list is added here.
                                      panel_prefab_types::ReadBasePanel(p, r);
                                      r.BindList("assistantItems", p.assistantItems);
                                    });
  // The strings are the prefab's property names and have to change together with it. The row's
  // panel reference isn't read here, since AssistantPanel::Awake sets it.
  registry.Register<AssistantItem>("AssistantItem", [](AssistantItem& row, eng::PropertyReader& r) {
    r.Bind("assistant_name", row.assistant_name);
    r.Bind("assistant_des", row.assistant_des);
    r.Bind("assistant_attr", row.assistant_attr);
    r.Bind("assistant_gender", row.assistant_gender);
    r.Bind("assistant_icon", row.assistant_icon);
    r.Bind("assistant_genderIcon", row.assistant_genderIcon);
    r.Bind("UnlockAttributes", row.UnlockAttributes);
    r.Bind("LockAttributes", row.LockAttributes);
    r.Bind("Lock", row.Lock);
    r.Bind("lock_button", row.lock_button);
    r.Bind("unlock_button", row.unlock_button);
    r.Bind("unlockCount", row.unlockCount);
    r.Bind("unlockCount1", row.unlockCount1);
  });
}

// Leaves the manager untouched if the prefabs or the panel can't be had.
void Build(PanelManager* panels) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  auto* panel = prefabs->InstantiateAs<AssistantPanel>(kAssistantPanel, panels->transform());
  if (!panel) return;
  // Stored before the panel is switched on, so code run by the activation can already find it.
  panels->assistant_panel = panel;
  panel->gameObject()->SetActive(true);
}

}  // namespace assistant_panels
