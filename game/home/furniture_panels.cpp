/*
 * Records each request under the slot object's name and, for the unlock panel, runs the optional
 * callback before returning.
 */
#include "game/home/furniture_panels.h"

#include "engine/core/game_object.h"
#include "game/home/furniture_data.h"

void FurniturePanels::OpenReplace(FurnitureData& slot) {
  calls.Record("OpenReplace", slot.gameObject()->name());
}

void FurniturePanels::OpenUnlock(FurnitureData& slot, const std::function<void()>& onOpened) {
  calls.Record("OpenUnlock", slot.gameObject()->name());
  if (onOpened) onOpened();
}
