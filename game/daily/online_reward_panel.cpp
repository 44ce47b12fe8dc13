/*
 * Draws the stage items, the bar and the chest from OnlineReward's counts, and pays what is
 * collected. Every item's button leads to the same OnClickGet, which settles the owed stages
 * together; the chest has its own path through GetPremiums. Both paths record the collection in
 * the store first, then add the reward, then show it dropping, and finally have OnlineReward work
 * out its marker again. Update keeps the time text current.
 */
#include "game/daily/online_reward_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/daily/online_reward.h"
#include "game/daily/online_reward_item.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/timers/count_down.h"
#include "game/ui/sa_util.h"
#include "game/ui/top_canvas_manager.h"

void OnlineRewardPanel::Awake() {
  BasePanel::Awake();
  for (auto& ref : onlineRewardItems)
    if (OnlineRewardItem* item = ref.get())
      if (eng::Button* b = item->getButton.get())
        b->onClick.Add(this, eng::WeakBind(this, &OnlineRewardPanel::OnClickGet));
  if (eng::Button* b = premiums_Button.get())
    b->onClick.Add(this, eng::WeakBind(this, &OnlineRewardPanel::GetPremiums));
}

void OnlineRewardPanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->onlineRewardPressed.Add(this, eng::WeakBind(this, [](OnlineRewardPanel& p) { p.Open(); }));
  // A stage reached while the panel is open shows as ready at once.
  if (OnlineReward* online = onlineReward.get())
    online->stageReached.Add(this, eng::WeakBind(this, [](OnlineRewardPanel& p) {
                               // A hidden panel can skip this, since Open redraws from the same
                               // counts.
                               if (p.IsShown()) p.InitRewardUi();
                             }));
}

void OnlineRewardPanel::OnDestroy() {
  if (OnlineReward* online = onlineReward.get()) online->stageReached.Remove(this);
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->onlineRewardPressed.Remove(this);
  BasePanel::OnDestroy();
}

void OnlineRewardPanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  InitRewardUi();
}

void OnlineRewardPanel::InitRewardUi() {
  OnlineReward* online = onlineReward.get();
  if (!online) return;
  // With `current` 2 and `get` 1, item 0 is below `get` and shows collected, item 1 is ready, and
  // the items from 2 on are still running.
  for (size_t i = 0; i < onlineRewardItems.size(); ++i)
    if (OnlineRewardItem* item = onlineRewardItems[i].get())
      item->Get(static_cast<int>(i) < online->get, static_cast<int>(i) >= online->current);
  GameDataManager* store = GameDataManager::Instance.get();
  if (store && store->refreshData.premiums) {
    if (eng::Button* b = premiums_Button.get()) b->SetInteractable(false);
    if (eng::UiImage* fill = bar.get()) fill->SetFillAmount(1);
    return;
  }
  CheckPremiums();
}

void OnlineRewardPanel::CheckPremiums() {
  GameDataManager* store = GameDataManager::Instance.get();
  OnlineReward* online = onlineReward.get();
  eng::Button* chest = premiums_Button.get();
  if ((store && store->refreshData.premiums) || !online) {
    pulse_.Kill();
    if (chest) chest->SetInteractable(false);
    if (eng::UiImage* fill = bar.get()) fill->SetFillAmount(1);
    return;
  }
  // The lower limit of 1 keeps an empty stage list from dividing by zero; two of four stages fill
  // the bar to 0.5.
  const int stages = std::max(1, online->StageCount());
  const float filled = std::min(1.0f, static_cast<float>(online->current) / stages);
  if (eng::UiImage* fill = bar.get()) fill->SetFillAmount(filled);
  const bool open = online->current >= online->StageCount();
  if (chest) {
    chest->SetInteractable(open);
    // This runs again on later openings and collections, so a pulse already going is left alone
    // instead of starting a second one on the same button.
    if (open && !pulse_.IsActive()) pulse_ = SAUtil::DoScaleLoops(chest->transform());
  }
  if (!open) pulse_.Kill();
}

void OnlineRewardPanel::OnClickGet() {
  OnlineReward* online = onlineReward.get();
  GameDataManager* store = GameDataManager::Instance.get();
  if (!online || !store) return;
  // Every reached stage not yet paid, from the data rather than from what the items showed.
  std::vector<RewardItemData> lines;
  // Kept in step with `lines`: index i in both is the same payment, which a stage number would not
  // be once earlier stages are already collected.
  std::vector<OnlineRewardItem*> paid;
  // There may be fewer items than stages, and the loop below must not index past them.
  const int reached = std::min(online->current, static_cast<int>(onlineRewardItems.size()));
  // With `get` 1 and `current` 3 this pays stages 1 and 2, whichever button was pressed.
  for (int i = std::max(0, online->get); i < reached; ++i) {
    OnlineRewardItem* item = onlineRewardItems[static_cast<size_t>(i)].get();
    if (!item) continue;
    lines.push_back(item->rewardItemData);
    item->GetToAlreadyReceived();
    paid.push_back(item);
  }
  if (lines.empty()) return;
  // Stored as collected before it is paid: a quit in between cannot pay it twice.
  online->get = online->current;
  store->SetonlineRewardGet(online->get);
  store->SetRewardItemDatas(lines, DataSource::Online_Rewards);
  for (size_t i = 0; i < lines.size(); ++i) Fly(lines[i], paid[i]);
  CheckPremiums();
  online->CheckHit();
}

void OnlineRewardPanel::GetPremiums() {
  GameDataManager* store = GameDataManager::Instance.get();
  OnlineReward* online = onlineReward.get();
  // Checked against the data again, so a press cannot pay a chest that is taken or still has
  // stages to go.
  if (!store || !online || store->refreshData.premiums || online->current < online->StageCount())
    return;
  pulse_.Kill();
  if (eng::Button* chest = premiums_Button.get()) {
    chest->SetInteractable(false);
    // The pulse can be stopped at any point of its swing, so the normal size is put back by hand.
    chest->transform()->SetLocalScale({1, 1, 1});
  }
  // The chest is recorded as taken before its reward is added, the same order as for the stages.
  store->SetonlineRewardPremiums();
  store->SetRewardItemData(itemData, DataSource::Online_TreasureReward);
  store->SaveMossgateData();
  Fly(itemData, premiums_Button.get());
  if (eng::UiImage* fill = bar.get()) fill->SetFillAmount(1);
  online->CheckHit();
}

void OnlineRewardPanel::Update() {
  eng::Text* text = timeText.get();
  OnlineReward* online = onlineReward.get();
  if (!text || !online || !IsShown()) return;
  CountDown* timer = online->countDown.get();
  if (online->current >= online->StageCount() || !timer)
    text->SetText("");
  else if (text->text() != timer->shownText())
    text->SetText(timer->shownText());
}

// The callers have already given the reward to the store, so an early return here takes nothing
// from it. With no source component the drop starts from the panel's own position.
void OnlineRewardPanel::Fly(const RewardItemData& line, const eng::Component* from) {
  DropRewardManager* drops = DropRewardManager::Instance.get();
  if (!drops || !line.reaward) return;
  drops->CreateRewardUI(line, from ? from->transform()->position() : transform()->position());
}
