/*
 * Shows the saved chests of the box in a fixed row of places, where place i stands for entry i of
 * the store's list. Open fills the places from the store and then sets the speed-up button by what
 * they hold, so the two steps depend on that order. Speeding up either acts at once, during the
 * tutorial, or waits for the reward video to report back. A chest that has been opened comes in
 * through ShowOpened, which starts a coroutine that sends out the rewards and then empties the
 * place.
 */
#include "game/treasures/treasure_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/treasures/box_item.h"
#include "game/treasures/treasure_state.h"
#include "game/ui/top_canvas_manager.h"

void TreasurePanel::Awake() {
  BasePanel::Awake();
  for (auto& place : boxItems)
    if (BoxItem* box = place.get()) box->panel = this;
  if (eng::Button* button = accelerate_button.get())
    button->onClick.Add(this, eng::WeakBind(this, &TreasurePanel::SpeedUp));
}

void TreasurePanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->treasurePressed.Add(this, eng::WeakBind(this, [](TreasurePanel& p) { p.Open({}); }));
  treasure_state::Register(*this);
}

// Takes back what Start hooked up before the base class tears down. The top bar may be gone
// already, hence the check.
void TreasurePanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->treasurePressed.Remove(this);
  treasure_state::Unregister();
  BasePanel::OnDestroy();
}

void TreasurePanel::Open(CompleteEvent completeEvent) {
  // The places are switched on first, and InitPanel then hides those without a chest; the other
  // way round, empty places would show. UpdateUI follows because it skips places that are switched
  // off.
  for (auto& place : boxItems)
    if (BoxItem* box = place.get()) box->gameObject()->SetActive(true);
  InitPanel();
  UpdateUI();
  BasePanel::Open(std::move(completeEvent));
}

void TreasurePanel::Close(CompleteEvent completeEvent) {
  BasePanel::Close(std::move(completeEvent));
  for (auto& place : boxItems)
    if (BoxItem* box = place.get()) box->gameObject()->SetActive(false);
}

void TreasurePanel::InitPanel() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  saveTreasures = &store->GetSaveTreasureItemDatas();
  const size_t held = saveTreasures->size();
  if (held > boxItems.size())
    eng::LogWarning("TreasurePanel: the box holds " + std::to_string(held) + " chests; the first " +
                    std::to_string(boxItems.size()) + " are shown");
  for (size_t i = 0; i < boxItems.size(); ++i) {
    BoxItem* box = boxItems[i].get();
    if (!box) continue;
    // With two chests and three places, the places 0 and 1 are filled and place 2 is cleared. A
    // null entry clears its own place and does not move the later chests up.
    if (i >= held || !(*saveTreasures)[i]) {
      box->Clear();
      continue;
    }
    const auto& chest = (*saveTreasures)[i];
    auto record =
        store->staticGameData ? store->staticGameData->GetTreasureItemData(chest->saveId) : nullptr;
    if (!record)
      eng::LogError("TreasurePanel: no treasure record for saved chest " + chest->saveId +
                    "; its place stays empty");
    // Switched on before Init, so that Init has the last word: given no record, it hides the place
    // again.
    box->gameObject()->SetActive(true);
    box->Init(record, chest);
  }
}

void TreasurePanel::UpdateUI() {
  bool hatching = false;
  for (auto& place : boxItems)
    if (BoxItem* box = place.get(); box && box->gameObject()->activeSelf() && box->Hatching())
      hatching = true;
  if (eng::Button* button = accelerate_button.get()) button->SetInteractable(hatching);
}

void TreasurePanel::SpeedUp() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  // With the treasure tutorial finished, or no tutorial manager at all, nothing is taken off here:
  // that happens in RewardVideoCompleted, once the video for Treasure_CD is done.
  if (!tutorial || tutorial->HasTutorIalFinish(TutorialType::Treasure)) {
    ShowReward(RewardType::Treasure_CD);
    return;
  }
  eng::LogInfo("新手引导：宝箱加速");
  SpeedUpEveryHatching();
}

void TreasurePanel::SpeedUpEveryHatching() {
  for (auto& place : boxItems)
    if (BoxItem* box = place.get(); box && box->gameObject()->activeSelf()) box->SpeedUp();
}

void TreasurePanel::RewardVideoCompleted(RewardType type) {
  BasePanel::RewardVideoCompleted(type);
  if (type == RewardType::Treasure_CD) SpeedUpEveryHatching();
}

void TreasurePanel::ShowOpened(BoxItem* place, std::shared_ptr<SaveTreasure> chest,
                               std::vector<RewardItemData> rewards) {
  UpdateUI();
  StartCoroutine(FlyOut(eng::Ref<BoxItem>(place), std::move(chest), std::move(rewards)));
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The Ref
// shows after the wait whether the place still exists, and the shared pointer keeps the chest
// alive to be compared with the one the place holds then.
eng::Routine TreasurePanel::FlyOut(eng::Ref<BoxItem> place, std::shared_ptr<SaveTreasure> chest,
                                   std::vector<RewardItemData> rewards) {
  co_await eng::WaitForSeconds(kOpenSeconds);
  BoxItem* box = place.get();
  if (!box) co_return;
  if (DropRewardManager* drops = DropRewardManager::Instance.get()) {
    const eng::Vec3 from = box->transform()->position();
    for (const RewardItemData& line : rewards) drops->CreateRewardUI(line, from);
  }
  // The place may have been given another chest since (the panel reopened): that one stays.
  if (box->Opening(chest)) box->Clear();
  UpdateUI();
}
