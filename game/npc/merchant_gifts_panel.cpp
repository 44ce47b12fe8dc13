/*
 * Shows a merchant's gifts and pays them once the rewarded video completes. InitPanel fills the
 * rows, gathers what they rolled into rewardItemDatas and opens; GetClick asks for the video, and
 * RewardVideoCompleted pays that list and closes. The open_ flag guards each step, so clicks,
 * completions and closes that come while the panel is shut do nothing. Whichever way it shuts,
 * Close drops the unpaid list and runs the visit's callback.
 */
#include "game/npc/merchant_gifts_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/data/home_event_data.h"
#include "game/home/home_sprites.h"
#include "game/npc/merchant_gifts_item.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_controller.h"
#include "game/util/dev_keys.h"

void MerchantGiftsPanel::Awake() {
  BasePanel::Awake();
  if (getButton) getButton->onClick.Add(this, eng::WeakBind(this, &MerchantGiftsPanel::GetClick));
}

void MerchantGiftsPanel::Update() {
  // The stored callback is handed back in, so a fresh roll keeps the visit's ending. Open then
  // returns early, as the panel is already open.
  if (open_ && merchantData && DevKeyDown(eng::Key::B)) InitPanel(merchantData, complete);
}

void MerchantGiftsPanel::ShowRow(size_t row, const RewardItemData* reward) {
  MerchantGiftsItem* item = row < merchantGiftsList.size() ? merchantGiftsList[row].get() : nullptr;
  if (!item) return;
  if (reward)
    item->InitItem(*reward);
  else
    item->gameObject()->SetActive(false);
}

void MerchantGiftsPanel::InitPanel(std::shared_ptr<MerchantData> record,
                                   std::function<void()> action) {
  if (!record) return;
  merchantData = record;
  complete = std::move(action);
  if (roleName) roleName->SetText(record->merchantName);
  auto skin = home_sprites::Get(record->MerchantSkin);
  if (roleSkinRenderer) roleSkinRenderer->SetSprite(skin);
  if (roleSprite) roleSprite->SetSprite(skin);

  ShowRow(0, record->baseReward.reaward ? &record->baseReward : nullptr);
  const std::vector<RewardItemData> gifts = record->GetRandomRewards();
  for (size_t i = 0; i < 2; ++i) ShowRow(i + 1, i < gifts.size() ? &gifts[i] : nullptr);

  // Paid as the rows rolled them: the random gifts first, then the fixed one.
  rewardItemDatas.clear();
  for (size_t row : {size_t{1}, size_t{2}, size_t{0}}) {
    const MerchantGiftsItem* item =
        row < merchantGiftsList.size() ? merchantGiftsList[row].get() : nullptr;
    // The line is read from the row and not from the record, because InitItem rolls the amount in
    // the row's own copy. A hidden row may still hold an earlier line, so it is skipped: with one
    // random gift, row 2 is off and the list is row 1, then row 0.
    if (item && item->gameObject()->activeSelf()) rewardItemDatas.push_back(item->rewardItemData);
  }
  Open();
  if (roleSprite) roleSprite->gameObject()->SetActive(true);
}

void MerchantGiftsPanel::OpenFor(std::shared_ptr<MerchantData> record,
                                 std::function<void()> onDone) {
  PanelManager* panels = PanelManager::Instance.get();
  MerchantGiftsPanel* panel = panels ? panels->merchantGifts_panel.get() : nullptr;
  if (!panel || !record) {
    eng::LogError("MerchantGiftsPanel: no gift panel (or no merchant) to open; the visit ends");
    if (onDone) onDone();
    return;
  }
  panel->InitPanel(std::move(record), std::move(onDone));
}

void MerchantGiftsPanel::GetClick() {
  if (!open_) return;
  ShowReward(RewardType::Reward_Merchant);
}

void MerchantGiftsPanel::RewardVideoCompleted(RewardType type) {
  BasePanel::RewardVideoCompleted(type);
  // A video that completes after the panel has closed pays nothing.
  if (type != RewardType::Reward_Merchant || !open_) return;
  // Has to come before Close, which empties the list.
  PayGifts();
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::GetTreasure);
  Close();
}

void MerchantGiftsPanel::PayGifts() {
  // The list is moved out first, so a second call would find nothing to pay. The same lines then
  // serve both the store and the drop effects.
  std::vector<RewardItemData> gifts = std::move(rewardItemDatas);
  rewardItemDatas.clear();
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetRewardItemDatas(gifts, DataSource::MerchantGifts);
  MesCallBack::Refresh();
  const eng::Vec3 from = panelUi ? panelUi->position() : transform()->position();
  if (DropRewardManager* drops = DropRewardManager::Instance.get())
    for (const RewardItemData& line : gifts) drops->CreateRewardUI(line, from);
}

void MerchantGiftsPanel::Open(CompleteEvent completeEvent) {
  if (open_) {
    if (completeEvent) completeEvent();
    return;
  }
  open_ = true;
  BasePanel::Open(std::move(completeEvent));
}

void MerchantGiftsPanel::Close(CompleteEvent completeEvent) {
  if (!open_) return;
  // Cleared before anything else runs, so a Close called again from the steps below returns at
  // once.
  open_ = false;
  BasePanel::Close(std::move(completeEvent));
  if (roleSprite) roleSprite->gameObject()->SetActive(false);
  // Nothing is left to pay once the visit is over, and the visit ends only once.
  rewardItemDatas.clear();
  // The callback is taken out and the member emptied before it runs. If it opens the panel for
  // another visit, the callback set there is not wiped, and this one cannot run twice.
  auto done = std::move(complete);
  complete = nullptr;
  if (done) done();
}
