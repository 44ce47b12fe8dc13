/*
 * Drives one cattery row, whose mode hangs on catNestItemData: set means for sale, null means
 * owned. Init picks the mode and shows the widgets that belong to it. UnlockCattery charges the
 * cost according to its kind, and UnlockNest turns the row into an owned one and saves the nest. A
 * press on a row with a cat hides the pictures of the whole cattery and opens that cat's details.
 */
#include "game/npc/cattery_item.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/data/item_data.h"
#include "game/data/npc_item.h"
#include "game/npc/cat_describe_panel.h"
#include "game/npc/cattery_panel.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sprite_lookup.h"

namespace {

void Show(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void Prompt(ItemType kind) {
  PanelManager* panels = PanelManager::Instance.get();
  if (IAAPanel* prompt = panels ? panels->iaa_panel.get() : nullptr)
    prompt->ShowIAACommon(kind, std::nullopt, {});
}

}  // namespace

void CatteryItem::Awake() {
  if (catUnclock) catUnclock->onClick.Add(this, eng::WeakBind(this, &CatteryItem::UnlockCattery));
  if (catButton) catButton->onClick.Add(this, eng::WeakBind(this, &CatteryItem::OnClickCat));
}

void CatteryItem::OnDisable() {
  ShowCat(false);
}

void CatteryItem::Init(std::shared_ptr<CatNestItemData> nestData,
                       std::shared_ptr<CatItemData> cat) {
  catNestItemData = std::move(nestData);
  // The sale record wins: if both are given, the cat is dropped, so a nest for sale never holds
  // one.
  catItemData = catNestItemData ? nullptr : std::move(cat);
  if (catNestItemData) {
    // CatteryPanel fills its rows in order, so moving each nest for sale to the end puts the owned
    // ones first: with nest 2 for sale, nests 1, 2, 3 are shown as 1, 3, 2.
    transform()->SetAsLastSibling();
    Show(nest.get(), false);
    Show(catIcon.get(), false);
    Show(catName.get(), false);
    Show(catUnclock.get(), true);
    Show(costImage.get(), true);
    Show(costText.get(), true);
    const RewardItemData& cost = catNestItemData->expenditure;
    if (cost.reaward)
      ShowSprite(costImage.get(), ItemSprite(cost.reaward->icon, cost.reaward->itemType));
    if (eng::Text* t = costText.get()) t->SetText(std::to_string(cost.quantity));
    return;
  }
  Show(nest.get(), true);
  Show(catUnclock.get(), false);
  Show(costImage.get(), false);
  Show(costText.get(), false);
  // CatteryPanel::InitPanel sets nestRecord before it calls Init; without a record the picture is
  // left as it is.
  if (nestRecord) ShowSprite(nest.get(), LookupSprite(nestRecord->icon));
  Show(catName.get(), catItemData != nullptr);
  ShowCat(true);
  if (catItemData) {
    ShowSprite(catIcon.get(), LookupSprite(catItemData->icon));
    if (eng::Text* t = catName.get()) t->SetText(catItemData->itemName);
  }
}

void CatteryItem::ShowCat(bool show) {
  // The check for a cat lets CatteryPanel::UpdateCat call this on all rows without showing a
  // picture in an empty nest or one for sale.
  Show(catIcon.get(), show && catItemData != nullptr);
}

void CatteryItem::UnlockCattery() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!catNestItemData || !store) return;
  const RewardItemData& cost = catNestItemData->expenditure;
  // A cost without a reward record becomes None, which falls to the default case: nothing is
  // charged and nothing is unlocked.
  const ItemType kind = cost.reaward ? cost.reaward->itemType : ItemType::None;
  switch (kind) {
    case ItemType::AD:
      // Returns without unlocking; the nest is handed over in RewardVideoCompleted once the video
      // is done.
      ShowReward(RewardType::Unlock_Catroom);
      return;
    case ItemType::Diamond:
      // A balance equal to the cost is enough: at a cost of 30, holding 30 pays and holding 29
      // opens the prompt.
      if (store->GetGemstone() < cost.quantity) {
        Prompt(ItemType::Diamond);
        return;
      }
      store->SetGemstone(-cost.quantity, DataSource::Unlock_catNest);
      break;
    case ItemType::Star:
      if (store->GetStar() < cost.quantity) {
        // Unlike the diamond case, too few stars also close the cattery before the prompt is
        // shown.
        if (PanelManager* panels = PanelManager::Instance.get())
          if (CatteryPanel* cattery = panels->cattery_panel.get()) cattery->Close();
        Prompt(ItemType::Star);
        return;
      }
      store->SetStar(-cost.quantity, DataSource::Unlock_catNest);
      break;
    default:
      return;
  }
  MesCallBack::Refresh();
  UnlockNest();
}

// Reached after a payment, after this row's own video and from CatteryPanel's advert. No cat moves
// in here; the next CatteryPanel::InitPanel assigns one.
void CatteryItem::UnlockNest() {
  if (!catNestItemData) return;
  Show(costImage.get(), false);
  Show(costText.get(), false);
  Show(catUnclock.get(), false);
  Show(nest.get(), true);
  ShowSprite(nest.get(), LookupSprite(catNestItemData->icon));
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetSaveData(catNestItemData->GetSaveData(1));
  // Cleared last, since the picture and the save above still need the record. From here the row
  // counts as owned: a repeated call returns at once, and CatteryPanel's search for a nest to give
  // away passes it by.
  catNestItemData = nullptr;
}

void CatteryItem::RewardVideoCompleted(RewardType rewardType) {
  BaseReward::RewardVideoCompleted(rewardType);
  if (rewardType == RewardType::Unlock_Catroom) UnlockNest();
}

void CatteryItem::OnClickCat() {
  if (!catItemData) return;
  PanelManager* panels = PanelManager::Instance.get();
  if (!panels) return;
  // CatDescribePanel::Close brings the pictures back.
  if (CatteryPanel* cattery = panels->cattery_panel.get()) cattery->UpdateCat(false);
  if (CatDescribePanel* details = panels->catDescribe_panel.get()) details->InitPanel(catItemData);
}
