// The cats' half of the way from finished home events to the NPCs.
#include "game/events/home_npc_links.h"
#include "game/npc/npc_manager.h"
#include "game/npc/pet_cat_panel.h"
#include "game/startup/panel_manager.h"

void HomeNpcLinks::SpawnVagrancyCats() {
  calls.Record("SpawnVagrancyCats");
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->SpawnVagrancyCats();
}

void HomeNpcLinks::OpenPetCatPanel(EventItemData* item, std::function<void()> onDone) {
  calls.Record("OpenPetCatPanel");
  PanelManager* panels = PanelManager::Instance.get();
  if (PetCatPanel* panel = panels ? panels->petCat_panel.get() : nullptr)
    panel->InitPanel(item, std::move(onDone));
}
