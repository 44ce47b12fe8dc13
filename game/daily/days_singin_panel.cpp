/*
 * Shows the sign-in panel when the top bar's button is pressed and passes the store's two day
 * counts to every day item that is set; the items act on them themselves.
 */
#include "game/daily/days_singin_panel.h"

#include "engine/core/weak_bind.h"
#include "game/daily/days_item.h"
#include "game/player/game_data_manager.h"
#include "game/ui/top_canvas_manager.h"

void DaysSinginPanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->daysSinginPressed.Add(this, eng::WeakBind(this, [](DaysSinginPanel& p) { p.Open({}); }));
}

void DaysSinginPanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->daysSinginPressed.Remove(this);
  BasePanel::OnDestroy();
}

void DaysSinginPanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  // Without a store the items get the values left from the last opening.
  if (GameDataManager* store = GameDataManager::Instance.get()) {
    singinDay = store->mossgateData.singinDays;
    checkDays = store->mossgateData.checkDays;
  }
  InitPanel();
}

void DaysSinginPanel::InitPanel() {
  for (auto& ref : DaysItems)
    if (DaysItem* day = ref.get()) day->Init(singinDay, checkDays);
}
