/*
 * Runs one countdown through the stages in turn: InitOnlineReward resumes from the store's counts,
 * each expiry moves `current` on by one, and the new count goes back to the store. The marker is
 * worked out again after either step, and listeners hear of a new stage last.
 */
#include "game/daily/online_reward.h"

#include "engine/core/datetime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "game/player/game_data_manager.h"
#include "game/timers/count_down.h"

namespace {

eng::TimeSpan Minutes(int minutes) {
  return eng::TimeSpan::FromSeconds(60.0 * minutes);
}

}  // namespace

CountDown* OnlineReward::Timer() {
  // A timer already set is used as it is; otherwise one is found or added, and marked isOnLine
  // before it is activated.
  if (!countDown) {
    CountDown* timer = GetComponent<CountDown>();
    if (!timer) timer = gameObject()->AddComponent<CountDown>();
    timer->isOnLine = true;
    countDown = timer;
  }
  return countDown.get();
}

void OnlineReward::Start() {
  InitOnlineReward();
}

void OnlineReward::InitOnlineReward() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  current = store->refreshData.onlineReward;
  get = store->refreshData.get;
  if (current < StageCount()) {
    CountDown* timer = Timer();
    timer->ActivateCountDown(kCountDownName, Minutes(timePhasing[static_cast<size_t>(current)]),
                             eng::WeakBind(this, &OnlineReward::TimePhasingFinish));
  }
  CheckHit();
}

void OnlineReward::TimePhasingFinish() {
  CountDown* timer = Timer();
  ++current;
  // With the default stages, reaching the first makes `current` 1 and starts the 10 minutes at
  // index 1; after the last there is no index to read, so the timer stops.
  if (current < StageCount())
    timer->RecycleCountDown(Minutes(timePhasing[static_cast<size_t>(current)]));
  else
    timer->StopCountDown();
  if (GameDataManager* store = GameDataManager::Instance.get()) store->SetonlineReward(current);
  CheckHit();
  stageReached.Invoke();
}

void OnlineReward::CheckHit() {
  GameDataManager* store = GameDataManager::Instance.get();
  const bool chestWaiting = current >= StageCount() && store && !store->refreshData.premiums;
  // With `current` 2 and `get` 1 a stage is uncollected and the marker shows; with both at 4 of 4
  // only an untaken chest keeps it on.
  if (eng::GameObject* marker = hit.get()) marker->SetActive(get < current || chestWaiting);
}

void OnlineReward::StoreRemaining() {
  CountDown* timer = countDown.get();
  if (!timer || !timer->isOpen || current >= StageCount()) return;
  timer->RecycleCountDown(timer->currentTime);
}

void OnlineReward::OnDisable() {
  StoreRemaining();
}

void OnlineReward::OnDestroy() {
  StoreRemaining();
}
