/*
 * Sells either a locked slot or a single piece for it. One of the two Init methods records what is
 * on offer and its price and shows the matching button; the click handlers then pay from those
 * fields, update the save and dress the slot. currentReplaceGridItem tells the two kinds of offer
 * apart. An advert finishes later, so AdClick keeps its own copy of the offer for
 * RewardVideoCompleted.
 */
#include "game/home/unlock_item_ui_panel.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/daily/task_manager.h"
#include "game/data/furniture_item_data.h"
#include "game/home/furniture_data.h"
#include "game/home/home_sprites.h"
#include "game/home/replace_grid_item.h"
#include "game/home/replace_panel.h"
#include "game/player/game_data_manager.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sprite_lookup.h"

namespace {

// Opens nothing: it hands back the panel whether it is showing or not, or null when there is none.
ReplacePanel* OpenReplacePanel() {
  PanelManager* panels = PanelManager::Instance.get();
  return panels ? panels->replace_panel.get() : nullptr;
}

void Prompt(ItemType kind) {
  PanelManager* panels = PanelManager::Instance.get();
  if (IAAPanel* prompt = panels ? panels->iaa_panel.get() : nullptr)
    prompt->ShowIAACommon(kind, std::nullopt, {});
}

void SetShown(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetShown(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UnlockItemUIPanel::Awake() {
  BasePanel::Awake();
  if (unlock_button)
    unlock_button->onClick.Add(this, eng::WeakBind(this, &UnlockItemUIPanel::UnlockClick));
  if (buy_button) buy_button->onClick.Add(this, eng::WeakBind(this, &UnlockItemUIPanel::BuyClick));
  if (ad_button) ad_button->onClick.Add(this, eng::WeakBind(this, &UnlockItemUIPanel::AdClick));
}

// Shows one button and hides none, so ResetLook has to run first or the button of an earlier offer
// would remain.
void UnlockItemUIPanel::ShowCost(const char* verb, const std::string& amount,
                                 const std::string& icon, ItemType kind, eng::Button* button) {
  if (des_text) des_text->SetText(verb);
  ShowSprite(costIcon_image.get(), ItemSprite(icon, kind));
  if (costCount_text) costCount_text->SetText(amount);
  SetShown(button, true);
}

void UnlockItemUIPanel::ShowItem(const FurnitureItemData& item) {
  const std::string& picture = item.uiIcon.empty() ? item.icon : item.uiIcon;
  ShowSprite(unlockItem_Image.get(), home_sprites::Get(picture));
  // The order matters: ShowPropertyInfo pairs the unlock attribute with the first line and the
  // dress attribute with the second.
  modifierTypeDatas = {item.unlockAttribute, item.dressAttribute};
  ShowPropertyInfo();
}

// Offers the slot itself. The price comes from the slot's record, while the picture and attributes
// come from its first piece.
void UnlockItemUIPanel::Init(FurnitureData* slot, std::function<void()> action) {
  if (!slot || !slot->furnitureSlotItemData) return;
  const FurnitureSlotItemData& record = *slot->furnitureSlotItemData;
  if (record.furnitureItemDatas.empty() || !record.furnitureItemDatas[0]) return;
  // Comes after the checks, so a refused call leaves the offer on screen as it was.
  ResetLook();
  furnitureData = slot;
  // UnlockClick works only while no row is set, and BuyClick and AdClick only with a piece, so
  // clearing both leaves just the star purchase.
  currentReplaceGridItem = nullptr;
  furnitureItemData = nullptr;
  rewardItemData = record.expenditure;
  if (rewardItemData.reaward && rewardItemData.reaward->itemType == ItemType::Star)
    ShowCost("花费", std::to_string(rewardItemData.quantity), rewardItemData.reaward->icon,
             ItemType::Star, unlock_button.get());
  ShowItem(*record.furnitureItemDatas[0]);
  Open(std::move(action));
}

// Offers the piece of one row. The slot is taken from the replacement panel, since a row does not
// know its slot.
void UnlockItemUIPanel::Init(ReplaceGridItem* row) {
  if (!row || !row->skinItem) return;
  ResetLook();
  currentReplaceGridItem = row;
  furnitureItemData = row->skinItem;
  ReplacePanel* replace = OpenReplacePanel();
  furnitureData = replace ? replace->furnitureData.get() : nullptr;
  rewardItemData = furnitureItemData->expenditure;
  // An owned piece is only shown: the owned text replaces the price part and no button appears.
  if (row->isUnlock) {
    SetShown(unlock_text.get(), true);
    SetShown(unlock.get(), false);
  } else if (const ItemData* kind = rewardItemData.reaward.get()) {
    if (kind->itemType == ItemType::AD)
      ShowCost("观看", "广告", kind->icon, ItemType::AD, ad_button.get());
    else if (kind->itemType == ItemType::Diamond)
      ShowCost("花费", std::to_string(rewardItemData.quantity), kind->icon, ItemType::Diamond,
               buy_button.get());
  }
  ShowItem(*furnitureItemData);
  Open();
}

// Fills as many lines as both lists have. An attribute of type None hides its own line without
// moving the next one up, so a piece with only a dress attribute uses the second line.
void UnlockItemUIPanel::ShowPropertyInfo() {
  for (size_t i = 0; i < modifierTypeDatas.size() && i < propertyInfo.size(); ++i) {
    eng::GameObject* line = propertyInfo[i].get();
    if (!line) continue;
    line->SetActive(false);
    if (modifierTypeDatas[i].modifierType == ModifierType::None) continue;
    line->SetActive(true);
    if (auto* text = line->GetComponentInChildren<eng::Text>(true))
      text->SetText(modifierTypeDatas[i].des);
  }
}

void UnlockItemUIPanel::UnlockClick() {
  GameDataManager* store = GameDataManager::Instance.get();
  FurnitureData* slot = furnitureData.get();
  if (!store || !slot || currentReplaceGridItem) return;
  const int price = rewardItemData.quantity;
  // Having exactly the price is enough.
  if (store->GetStar() < price) {
    Prompt(ItemType::Star);
    return;
  }
  // The amount is a change, not a new balance: a price of 30 is passed as -30.
  store->SetStar(-price, DataSource::Unlock_furniture);
  MesCallBack::Refresh();
  slot->UnlockFurniture();
  if (TaskManager* tasks = TaskManager::Instance.get())
    tasks->TriggerTask(TaskManager::Home_UnlockFurniture, 1);
  Close();
  TGAEvent::TrackEvent("UnlockFurniture",
                       AnalyticsDict{{"furnitureSlot_id", slot->furnitureSlotItemData->itemName}});
}

void UnlockItemUIPanel::BuyClick() {
  GameDataManager* store = GameDataManager::Instance.get();
  // This copy keeps the piece alive through the closing and the calls below.
  auto item = furnitureItemData;
  if (!store || !item) return;
  const int price = rewardItemData.quantity;
  if (store->GetGemstone() < price) {
    Prompt(ItemType::Diamond);
    return;
  }
  Close();
  store->SetGemstone(-price, DataSource::Unlock_furniture);
  // The counter on the top bar shows the spend at once, as it does for stars.
  MesCallBack::Refresh();
  // Must come before RefreshUI, which rereads the save and would otherwise draw the row as still
  // unowned.
  store->SetSaveData(item->GetSaveData(1));
  ReplacePanel* replace = OpenReplacePanel();
  if (replace) replace->ReplaceFurnitureSkin(item);
  // Taken through the Ref because the panel may have closed just above and, without an animation,
  // destroyed its rows at once.
  if (ReplaceGridItem* row = currentReplaceGridItem.get()) row->RefreshUI(true);
  if (item->unlockAttribute.modifierType != ModifierType::None)
    store->SaveModifier(item->unlockAttribute);
  // Does nothing if ReplaceFurnitureSkin has already closed the panel.
  if (replace) replace->Close();
  TGAEvent::TrackEvent("replacementfurniture", AnalyticsDict{{"furniture_id", item->itemName}});
}

void UnlockItemUIPanel::AdClick() {
  if (!furnitureItemData) return;
  // The panel can be given another offer while the advert runs, so the piece and slot are fixed at
  // the click.
  advertItem_ = furnitureItemData;
  advertSlot_ = furnitureData;
  ShowReward(RewardType::Unlock_Furniture);
}

void UnlockItemUIPanel::RewardVideoCompleted(RewardType type) {
  if (type == RewardType::Unlock_Furniture && advertItem_) {
    // The piece is taken out before anything else, so a second completion without a new click
    // grants nothing.
    auto item = std::move(advertItem_);
    advertItem_ = nullptr;
    if (GameDataManager* store = GameDataManager::Instance.get())
      store->SetSaveData(item->GetSaveData(1));
    ReplacePanel* replace = OpenReplacePanel();
    FurnitureData* slot = advertSlot_.get();
    // The panel dresses the slot only if it is still open on that slot; otherwise the slot is
    // dressed directly and the panel, perhaps showing another slot, is left alone.
    if (replace && replace->IsOpen() && slot && replace->furnitureData.get() == slot) {
      replace->ReplaceFurnitureSkin(item);
    } else if (slot) {
      slot->SetFurnitureData(item);
    }
    if (ReplaceGridItem* row = currentReplaceGridItem.get())
      if (row->skinItem == item) row->RefreshUI(true);
    Close();
  }
  BasePanel::RewardVideoCompleted(type);
}

void UnlockItemUIPanel::Open(CompleteEvent completeEvent) {
  // Offered again while on screen (a second row): the new contents show in place, counted once.
  if (open_) {
    if (completeEvent) completeEvent();
    return;
  }
  open_ = true;
  BasePanel::Open(std::move(completeEvent));
}

void UnlockItemUIPanel::Close(CompleteEvent completeEvent) {
  // Keeps each BasePanel::Close paired with one Open; a repeated call ends here without running
  // completeEvent.
  if (!open_) return;
  open_ = false;
  BasePanel::Close(std::move(completeEvent));
  ResetLook();
}

// Returns to the look of an unowned offer with no button. The offer's fields are left alone, so
// handlers can still read them after Close.
void UnlockItemUIPanel::ResetLook() {
  for (eng::Button* b : {unlock_button.get(), ad_button.get(), buy_button.get()})
    SetShown(b, false);
  SetShown(unlock_text.get(), false);
  SetShown(unlock.get(), true);
}
