/*
 * Fills the cattery rows from the nest records, hands the adopted cats out to the owned nests and
 * opens the panel. Ownership is not stored here but worked out from the player's save, so
 * InitPanel has to run again before newly adopted cats appear. A finished advert unlocks one row
 * for sale, and UpdateCat switches the cat pictures for the details panel.
 */
#include "game/npc/cattery_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/npc/cattery_item.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/ui/top_canvas_manager.h"

namespace {

bool Owned(GameDataManager& store, const CatNestItemData& nest) {
  // A nest whose cost has no reward record is free and counts as owned without an entry in the
  // save.
  return !nest.expenditure.reaward || store.GetSaveItemDataNum(ItemType::CatNest, nest.saveId) > 0;
}

}  // namespace

void CatteryPanel::Awake() {
  BasePanel::Awake();
  if (ad_button) ad_button->onClick.Add(this, eng::WeakBind(this, &CatteryPanel::OnClickAd));
}

void CatteryPanel::Start() {
  if (TopCanvasManager* top = TopCanvasManager::Instance.get())
    top->catteryPressed.Add(this, [this] { InitPanel(); });
}

void CatteryPanel::InitPanel(std::function<void()> action) {
  GameDataManager* store = GameDataManager::Instance.get();
  NPCManager* npcs = NPCManager::Instance.get();
  if (store && store->staticGameData) {
    const auto& nests = store->staticGameData->catNestItemDatas;
    // The adopted cats move into the owned nests in order, so no cat is left without one on
    // the screen when nests were bought out of order.
    size_t cat = 0;
    for (size_t i = 0; i < catteryItems.size(); ++i) {
      CatteryItem* row = catteryItems[i].get();
      if (!row) continue;
      // Rows beyond the last record get null and are hidden: with 5 rows and 4 nests the fifth
      // disappears.
      row->nestRecord = i < nests.size() ? nests[i] : nullptr;
      if (!row->nestRecord) {
        row->gameObject()->SetActive(false);
        continue;
      }
      row->gameObject()->SetActive(true);
      if (Owned(*store, *row->nestRecord)) {
        std::shared_ptr<CatItemData> resident;
        // The index moves on just for owned nests. With nests 0 and 2 owned and two cats, cat 0
        // lives in nest 0 and cat 1 in nest 2; an owned nest left over once the cats run out gets
        // a null resident and is shown empty.
        if (npcs && cat < npcs->UnlockCatItemData.size()) resident = npcs->UnlockCatItemData[cat++];
        row->Init(nullptr, resident);
      } else {
        row->Init(row->nestRecord, nullptr);
      }
    }
  }
  // Opens even without game data, with the rows left as they were.
  Open(std::move(action));
}

int CatteryPanel::OwnedNests() const {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || !store->staticGameData) return 0;
  int owned = 0;
  for (const auto& nest : store->staticGameData->catNestItemDatas)
    if (nest && Owned(*store, *nest)) ++owned;
  return owned;
}

void CatteryPanel::OnClickAd() {
  // The limit itself still passes: with 12 nests owned the advert is offered, with 13 it is not.
  if (OwnedNests() > kAdvertNestLimit) return;
  ShowReward(RewardType::Unlock_Catroom);
}

void CatteryPanel::RewardVideoCompleted(RewardType rewardType) {
  BasePanel::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::Unlock_Catroom) return;
  // A set catNestItemData marks a row for sale. The first one in record order is unlocked and the
  // loop ends, so one video gives one nest; with none for sale nothing happens.
  for (const auto& row : catteryItems)
    if (row && row->catNestItemData) {
      row->UnlockNest();
      return;
    }
}

void CatteryPanel::UpdateCat(bool show) {
  for (const auto& row : catteryItems)
    if (row) row->ShowCat(show);
}

void CatteryPanel::Close(CompleteEvent completeEvent) {
  UpdateCat(false);
  BasePanel::Close(std::move(completeEvent));
}
