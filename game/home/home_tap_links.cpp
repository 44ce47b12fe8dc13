/*
 * Opens the assistant panel through the shared panel manager, doing nothing while either is
 * absent.
 */
#include "game/home/home_tap_links.h"

#include "game/npc/assistant_panel.h"
#include "game/startup/panel_manager.h"

void HomeTapLinks::OpenAssistantPanel() {
  PanelManager* panels = PanelManager::Instance.get();
  if (AssistantPanel* waiters = panels ? panels->assistant_panel.get() : nullptr)
    waiters->InitPanel();
}
