/*
 * Compares the stars and satisfaction read when the panel opened with an area's price, then either
 * pays and unlocks the area or closes and offers the currency that is short. Init must run first:
 * it stores the area and the four numbers UnlockClick judges by.
 */
#include "game/home/unlock_room_panel.h"

#include <optional>

#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/home/area_unlock.h"
#include "game/home/home_sprites.h"
#include "game/home/unlock_count.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sprite_lookup.h"

void UnlockRoomPanel::Awake() {
  BasePanel::Awake();
  if (unlockButton)
    unlockButton->onClick.Add(this, eng::WeakBind(this, &UnlockRoomPanel::UnlockClick));
}

void UnlockRoomPanel::Init(AreaUnlock* area) {
  GameDataManager* store = GameDataManager::Instance.get();
  // Without an area, its record or the store, nothing is stored and the panel does not open.
  if (!area || !area->areaItemData || !store) return;
  areaUnlock = area;
  const AreaItemData& record = *area->areaItemData;
  ShowSprite(unlockRoom_Image.get(), home_sprites::Get(record.icon));
  costCount1 = record.expenditure.quantity;
  costCount = record.satisfaction;
  possess1 = store->GetStar();
  possess = store->GetHeart();
  if (unlockCount) unlockCount->Init(possess, costCount);
  if (unlockCount1) unlockCount1->Init(possess1, costCount1);
  Open();
}

void UnlockRoomPanel::UnlockClick() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || !areaUnlock) return;
  if (possess >= costCount && possess1 >= costCount1) {
    store->SetStar(-costCount1, DataSource::Unlock_area);
    MesCallBack::Refresh();
    areaUnlock->Unlock();
    Close();
    return;
  }
  Close();
  // Stars are tested first: a player short of both gets the star prompt, and the satisfaction
  // prompt appears only when the stars suffice.
  PanelManager* panels = PanelManager::Instance.get();
  if (IAAPanel* prompt = panels ? panels->iaa_panel.get() : nullptr)
    prompt->ShowIAACommon(possess1 < costCount1 ? ItemType::Star : ItemType::Satisfaction,
                          std::nullopt, {});
}
