/*
 * Fills one row of the waiters' panel and handles its hire button. Init draws a record as hired or
 * for hire and compares the player's chairs and stock with the cost. A press goes through
 * UnlockAssistant, which checks everything afresh and then either charges stars or diamonds or
 * asks for a reward video. The video path ends in RewardVideoCompleted. After a hire by either
 * path the owning panel redraws its rows, since chairs and stock are shared by all of them.
 */
#include "game/npc/assistant_item.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/data/item_data.h"
#include "game/data/npc_item.h"
#include "game/home/home_sprites.h"
#include "game/home/unlock_count.h"
#include "game/npc/assistant_panel.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sprite_lookup.h"

namespace {

void SetShown(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Switches the component's whole game object, so a missing reference in the prefab is skipped
// instead of being dereferenced.
void SetShown(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetText(eng::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A record without a cost item gives None, which UnlockAssistant refuses with an error.
ItemType CostKind(const AssistantData& record) {
  const ItemData* item = record.unlockItem.reaward.get();
  return item ? item->itemType : ItemType::None;
}

// Kinds other than Star and Diamond count as 0, so an advert must be told apart before its price
// is compared with this.
int Stock(ItemType kind) {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return 0;
  if (kind == ItemType::Star) return store->GetStar();
  if (kind == ItemType::Diamond) return store->GetGemstone();
  return 0;
}

int Chairs() {
  NPCManager* npcs = NPCManager::Instance.get();
  return npcs ? static_cast<int>(npcs->ChairContainers.size()) : 0;
}

constexpr float kBadgeShift = 36;

// The hire button reads "雇佣" for a price and "免费雇佣" with the advert badge for a video.
void LabelHire(eng::Button* button, bool advert) {
  if (!button) return;
  eng::Transform* t = button->transform();
  if (eng::Transform* label = t->Find("Label")) {
    SetText(label->gameObject()->GetComponent<eng::Text>(), advert ? "免费雇佣" : "雇佣");
    // Centred without the badge, beside it with.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(label)) {
      // Only x is replaced, 36 with the badge and 0 without, so the height set in the prefab
      // stays.
      const eng::Vec2 at = rect->anchoredPosition();
      rect->SetAnchoredPosition({advert ? kBadgeShift : 0.f, at.y});
    }
  }
  if (eng::Transform* badge = t->Find("AdBadge")) SetShown(badge->gameObject(), advert);
}

}  // namespace

void AssistantItem::Awake() {
  if (unlock_button)
    unlock_button->onClick.Add(this, eng::WeakBind(this, &AssistantItem::UnlockAssistant));
}

// Rows are reused for different records, so each part is switched both ways instead of relying on
// what the last call left. A null record is stored, but the row's look stays as it was.
void AssistantItem::Init(std::shared_ptr<AssistantData> record, bool isUnlock) {
  assistantData = std::move(record);
  const AssistantData* data = assistantData.get();
  if (!data) return;
  owned_ = isUnlock;
  SetText(assistant_name.get(), data->itemName);
  SetText(assistant_des.get(), data->itemDes);
  SetText(assistant_gender.get(), data->gender);
  SetText(assistant_attr.get(), data->unlockAttribute.des);
  ShowSprite(assistant_icon.get(), home_sprites::Get(data->icon));
  ShowSprite(assistant_genderIcon.get(),
             data->genderIcon.empty() ? nullptr : LookupSprite(data->genderIcon));
  SetShown(UnlockAttributes.get(), isUnlock);
  SetShown(LockAttributes.get(), !isUnlock);
  // A hired waiter's row keeps no way to hire it again.
  SetShown(unlock_button.get(), !isUnlock);
  SetShown(unlockCount.get(), !isUnlock);
  SetShown(unlockCount1.get(), !isUnlock);
  // A hired row stops here, so the cost and possess fields keep the values of an earlier for-hire
  // drawing.
  if (isUnlock) {
    SetShown(Lock.get(), false);
    SetShown(lock_button.get(), false);
    return;
  }
  const ItemType kind = CostKind(*data);
  const bool advert = kind == ItemType::AD;
  costCount = data->chairNum;
  costCount1 = data->unlockItem.quantity;
  possess = Chairs();
  possess1 = Stock(kind);
  if (UnlockCount* chairs = unlockCount.get()) chairs->Init(possess, costCount);
  if (UnlockCount* price = unlockCount1.get()) {
    const ItemData* item = data->unlockItem.reaward.get();
    price->Init(possess1, costCount1, item ? ItemSprite(item->icon, kind) : nullptr);
    // A video has no stock to count.
    SetShown(price, !advert);
  }
  LabelHire(unlock_button.get(), advert);
  // Both conditions must hold unless the price is a video. With 5 chairs of 4 needed but 300 stars
  // of 500, the row stays covered.
  const bool uncovered = advert || (possess >= costCount && possess1 >= costCount1);
  SetShown(Lock.get(), !uncovered);
  SetShown(lock_button.get(), !uncovered);
}

// Reads the live values, not the possess fields saved by Init, which may be out of date. The
// caller must have checked that assistantData is set.
bool AssistantItem::CanPay() {
  const AssistantData& data = *assistantData;
  return Chairs() >= data.chairNum && Stock(CostKind(data)) >= data.unlockItem.quantity;
}

void AssistantItem::UnlockAssistant() {
  NPCManager* npcs = NPCManager::Instance.get();
  GameDataManager* store = GameDataManager::Instance.get();
  if (!assistantData || !npcs || !store) return;
  const auto& forHire = npcs->noUnlockassistantDatas;
  // Compares pointers, not contents: the row must hold the same record object as the for-hire
  // list. If it is gone from that list, the row is redrawn as hired and nothing is charged.
  if (std::find(forHire.begin(), forHire.end(), assistantData) == forHire.end()) {
    eng::LogWarning("AssistantItem: " + assistantData->saveId + " is already hired");
    Init(assistantData, true);
    return;
  }
  const ItemType kind = CostKind(*assistantData);
  if (kind == ItemType::AD) {
    // Remembered before the video is requested, so the record is in place however soon the
    // completion arrives.
    advertRecord_ = assistantData;
    ShowReward(RewardType::Unlock_Assistant);
    return;
  }
  if (kind != ItemType::Star && kind != ItemType::Diamond) {
    eng::LogError("AssistantItem: " + assistantData->saveId + " has no price to pay");
    return;
  }
  if (!CanPay()) {
    // Spent elsewhere since the panel opened: the row covers its control again and says why.
    Init(assistantData, false);
    // The prompt is for a lack of stars or diamonds. When chairs alone are short, the row is just
    // redrawn.
    if (Stock(kind) < assistantData->unlockItem.quantity)
      if (PanelManager* panels = PanelManager::Instance.get())
        if (IAAPanel* prompt = panels->iaa_panel.get())
          prompt->ShowIAACommon(kind, std::nullopt, {});
    return;
  }
  const int price = assistantData->unlockItem.quantity;
  if (kind == ItemType::Star)
    store->SetStar(-price, DataSource::Unlock_waiter);
  else
    store->SetGemstone(-price, DataSource::Unlock_waiter);
  MesCallBack::Refresh();
  if (!npcs->UnlockAssistant(assistantData)) return;
  Hired();
  TGAEvent::TrackEvent("Unlock_Waiter", AnalyticsDict{{"WaiterID", assistantData->itemName}});
}

void AssistantItem::RewardVideoCompleted(RewardType rewardType) {
  // Emptied before anything else, so a repeated completion finds no record and can't hire twice.
  auto record = std::move(advertRecord_);
  advertRecord_ = nullptr;
  if (rewardType == RewardType::Unlock_Assistant && record)
    if (NPCManager* npcs = NPCManager::Instance.get())
      if (npcs->UnlockAssistant(record)) {
        // The row may show another waiter by the time the video ends. The remembered one is still
        // hired, but this row is marked only if it shows that same record.
        if (assistantData == record) Init(record, true);
        if (AssistantPanel* owner = panel.get()) owner->RefreshRows();
      }
  BaseReward::RewardVideoCompleted(rewardType);
}

// Redraws this row first, so it shows the hire even when no panel is set.
void AssistantItem::Hired() {
  Init(assistantData, true);
  // The stock the other rows were drawn with is gone.
  if (AssistantPanel* owner = panel.get()) owner->RefreshRows();
}
