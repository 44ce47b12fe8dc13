#include "game/treasures/box_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/animation_player.h"
#include "game/daily/task_manager.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "game/treasures/hatch_timer.h"
#include "game/treasures/treasure_clips.h"
#include "game/treasures/treasure_panel.h"
#include "game/ui/sprite_lookup.h"

namespace {

void ShowPart(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// The daily task a chest's opening advances: its description is "1", "2" or "3".
const char* OpeningTask(const std::string& des) {
  if (des == "1") return TaskManager::Home_OpenTreasure1;
  if (des == "2") return TaskManager::Home_OpenTreasure2;
  if (des == "3") return TaskManager::Home_OpenTreasure3;
  return nullptr;
}

}  // namespace

void BoxItem::Awake() {
  if (!animator) animator = treasure_clips::Ensure(gameObject());
  if (eng::Button* open = openButton.get())
    open->onClick.Add(this, eng::WeakBind(this, &BoxItem::OpenReward));
}

void BoxItem::Play(const char* clip) {
  if (eng::AnimationPlayer* anim = animator.get()) anim->Play(clip);
}

bool BoxItem::Hatching() const {
  return saveTreasure && !finish;
}

bool BoxItem::Opening(const std::shared_ptr<SaveTreasure>& chest) const {
  return opening_ && chest && saveTreasure == chest;
}

void BoxItem::Init(std::shared_ptr<TreasureItemData> record, std::shared_ptr<SaveTreasure> saved) {
  if (!record || !saved) {
    Clear();
    return;
  }
  const bool sameChest = saveTreasure && saveTreasure->id == saved->id && !opening_;
  if (!sameChest) {
    Detach();
    saveTreasure = std::move(saved);
    treasureItemData = record;
    finish = false;
    opening_ = false;
    ShowPart(openButton.get(), false);
    CountDownManager* manager = CountDownManager::Instance.get();
    countDown = manager ? manager->GetCountDown(saveTreasure->id) : nullptr;
    if (!countDown || countDown->HasFinish()) {
      Finish();
    } else {
      Play(treasure_clips::kStandby);
      ShowPart(countDown_text.get(), true);
      countDown->AddText(countDown_text.get(), eng::WeakBind(this, &BoxItem::Finish));
    }
  } else {
    // Back in view: a ready chest keeps asking to be opened.
    Play(finish ? treasure_clips::kAwait : treasure_clips::kStandby);
  }
  treasureItemData = std::move(record);
  ShowSprite(skinSprite.get(), ItemSprite(treasureItemData->skin, ItemType::Treasure));
  if (eng::Text* title = title_name.get()) title->SetText(treasureItemData->itemName);
}

void BoxItem::Finish() {
  Play(treasure_clips::kAwait);
  finish = true;
  if (CountDown* timer = countDown.get()) timer->PauseCountDown();
  Detach();
  ShowPart(countDown_text.get(), false);
  ShowPart(openButton.get(), true);
  eng::LogInfo(std::string("宝箱倒计时完成============") +
               (treasureItemData ? treasureItemData->itemName : std::string()));
  if (TreasurePanel* owner = panel.get()) owner->UpdateUI();
}

void BoxItem::SpeedUp() {
  if (!Hatching()) return;
  if (CountDown* timer = countDown.get())
    timer->SpeedUp(eng::TimeSpan::FromMinutes(kSpeedUpMinutes));
}

void BoxItem::OpenReward() {
  if (!finish || !saveTreasure || !treasureItemData || opening_) return;
  opening_ = true;
  ShowPart(openButton.get(), false);
  Play(treasure_clips::kOpen);
  ShowSprite(skinSprite.get(),
             ItemSprite(treasure_clips::OpenSkin(treasureItemData->skin), ItemType::Treasure));
  // The whole opening happens here, once: the task, the payment and the chest leaving the box.
  // Only the rewards' flight waits, so closing the panel (or the game) meanwhile loses nothing
  // and a second press finds nothing to open.
  if (const char* task = OpeningTask(treasureItemData->itemDes))
    if (TaskManager* tasks = TaskManager::Instance.get()) tasks->TriggerTask(task, 1);
  std::vector<RewardItemData> rewards;
  GameDataManager* store = GameDataManager::Instance.get();
  if (store && store->staticGameData) {
    rewards = store->staticGameData->GetRewardItemDatas(treasureItemData->probabilityReward);
    store->SetRewardItemDatas(rewards, DataSource::Treasure_Chest);
    store->ClearSaveTreasureData(saveTreasure);
  }
  hatch_timer::Stop(countDown.get());
  countDown = nullptr;
  if (TreasurePanel* owner = panel.get()) owner->ShowOpened(this, saveTreasure, std::move(rewards));
}

void BoxItem::Clear() {
  Detach();
  countDown = nullptr;
  saveTreasure.reset();
  treasureItemData.reset();
  finish = true;
  opening_ = false;
  gameObject()->SetActive(false);
}

void BoxItem::Detach() {
  CountDown* timer = countDown.get();
  eng::Text* text = countDown_text.get();
  if (!timer || !text) return;
  std::erase_if(timer->countDown_text, [text](const eng::Ref<eng::Text>& t) { return t == text; });
  // Another place may have taken this chest on already (the places move up when one is opened):
  // its finish stays. Otherwise the countdown, running out, waits at zero for the next place to
  // show it.
  if (timer->countDown_text.empty())
    timer->finishAction = eng::WeakBind(timer, [](CountDown& self) { self.PauseCountDown(); });
}
