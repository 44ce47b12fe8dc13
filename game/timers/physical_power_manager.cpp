/*
 * Refills stamina through a repeating countdown and mirrors the store's value in a text. Start
 * first credits the time spent away, then activates the tick; each finish adds a point and either
 * re-arms or pauses it. UpdataText follows display refreshes and can pause the tick, while
 * StartRecoveryTime sets it going again after a spend.
 */
#include "game/timers/physical_power_manager.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/base/mes_call_back.h"
#include "game/base/ya_single_mono.h"
#include "game/player/game_data_manager.h"
#include "game/timers/count_down.h"

void PhysicalPowerManager::Awake() {
  ClaimFirst(Instance, this);
}

void PhysicalPowerManager::Start() {
  // An instance that did not win the claim in Awake must not start a second refill.
  if (Instance.get() != this) return;
  InitPhysicalPower();
  if (auto* refresh = MesCallBack::Instance.get())
    refresh->refreshText.Add(this, [this] { UpdataText(); });
}

void PhysicalPowerManager::OnDestroy() {
  if (auto* refresh = MesCallBack::Instance.get()) refresh->refreshText.Remove(this);
}

void PhysicalPowerManager::InitPhysicalPower() {
  auto* store = GameDataManager::Instance.get();
  if (!store) return;
  countDownData = CountDownData::Load(GameDataManager::kPhysicalPowerFillTime);
  if (countDownData) {
    const double minutesLeft = countDownData->GetResidueTime().TotalMinutes();
    // One point is taken as missing per whole minute left: 12.7 minutes gives 12, so stamina rises
    // to at least kRefillLevel - 12. A past end gives 0 and the full refill level. The max below
    // keeps a higher stored value from being lowered.
    const int m = minutesLeft > 0 ? static_cast<int>(minutesLeft) : 0;
    store->ChangePhysicalPower(
        std::max(store->GetPhysicalPower(), GameDataManager::kRefillLevel - m));
  }
  currentPhysicalPower = store->GetPhysicalPower();
  if (CountDown* tick = countDown.get()) {
    tick->ActivateCountDown(kTickName, eng::TimeSpan::FromMinutes(recoveryTime),
                            [this] { TimePhasingFinish(); });
    // Activation opens the timer, so the pause for full stamina has to come after it.
    if (currentPhysicalPower >= maxPhysicalPower) tick->PauseCountDown();
  }
  ShowStamina();
}

void PhysicalPowerManager::TimePhasingFinish() {
  auto* store = GameDataManager::Instance.get();
  if (!store) return;
  store->SetPhysicalPower(1, false, DataSource::None);
  // Read back rather than counted here, so a spend that no display refresh has reported yet
  // cannot make the tick think stamina is full.
  currentPhysicalPower = store->GetPhysicalPower();
  MesCallBack::Refresh();
  ShowStamina();
  // The tick stands at zero here; left open without a new period, it would finish again on the
  // next tick.
  if (CountDown* tick = countDown.get()) {
    if (currentPhysicalPower >= maxPhysicalPower)
      tick->PauseCountDown();
    else
      tick->RecycleCountDown(eng::TimeSpan::FromMinutes(recoveryTime));
  }
}

void PhysicalPowerManager::UpdataText() {
  auto* store = GameDataManager::Instance.get();
  if (!store) return;
  currentPhysicalPower = store->GetPhysicalPower();
  if (currentPhysicalPower >= maxPhysicalPower)
    if (CountDown* tick = countDown.get()) tick->PauseCountDown();
  ShowStamina();
}

void PhysicalPowerManager::StartRecoveryTime() {
  // Without a store the last known count stays, and the tick still continues.
  if (auto* store = GameDataManager::Instance.get())
    currentPhysicalPower = store->GetPhysicalPower();
  CountDown* tick = countDown.get();
  if (!tick) return;
  // A tick that ran out when stamina was full starts a whole period again; resuming it as it is
  // would hand out a point within the next second.
  if (tick->HasFinish()) tick->RecycleCountDown(eng::TimeSpan::FromMinutes(recoveryTime));
  tick->ContinueCountDown();
}

void PhysicalPowerManager::ShowStamina() {
  shownText_ = std::to_string(currentPhysicalPower);
  if (auto* text = physicalPower_text.get()) text->SetText(shownText_);
}
