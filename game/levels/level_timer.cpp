/*
 * Wraps a level's countdown component so that the time-out is reported once and pausing or
 * resuming is harmless when no countdown exists. Start arms it, Expired ends it, and Pause and
 * Resume work in between.
 */
#include "game/levels/level_timer.h"

#include "engine/core/component.h"
#include "engine/core/weak_bind.h"
#include "game/timers/count_down.h"

void LevelTimer::Start(eng::Component* owner, const std::string& name, double seconds,
                       std::function<void()> onTimeOut) {
  CountDown* c = countDown_.get();
  if (!c) return;
  onTimeOut_ = std::move(onTimeOut);
  // The level's clock lives in memory only: a level is never resumed after the game closes.
  c->forthwith = true;
  // The callback is bound weakly to the owning component, while the lambda itself uses this timer,
  // which therefore has to live as long as the owner.
  c->ActivateCountDown(name, eng::TimeSpan::FromSeconds(seconds),
                       eng::WeakBind(owner, [this](eng::Component&) { Expired(); }));
  started_ = true;
}

void LevelTimer::Expired() {
  Pause();
  if (over()) return;
  // Set before the callback, so code run from it already finds the level timed out.
  timedOut_ = true;
  if (onTimeOut_) onTimeOut_();
}

void LevelTimer::Pause() {
  if (CountDown* c = countDown_.get())
    if (!c->countDownName.empty()) c->PauseCountDown();
}

void LevelTimer::Resume() {
  CountDown* c = countDown_.get();
  // Before Start, or once the level is over, a late resume must not set the clock running.
  if (!c || !started_ || over()) return;
  c->ContinueCountDown();
}

int LevelTimer::CostTime() const {
  CountDown* c = countDown_.get();
  return c ? c->GetCostTime() : 0;
}
