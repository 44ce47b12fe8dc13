// The cat home's tap opens the cattery.
#include "game/home/home_tap_links.h"
#include "game/npc/cattery_panel.h"
#include "game/startup/panel_manager.h"

void HomeTapLinks::OpenCattery(const std::function<void()>& onOpened) {
  // Recorded before the lookup, so `calls` shows the tap even when there is no cattery panel to
  // take `onOpened`.
  calls.Record("OpenCattery");
  PanelManager* panels = PanelManager::Instance.get();
  if (CatteryPanel* cattery = panels ? panels->cattery_panel.get() : nullptr)
    cattery->InitPanel(onOpened);
}
