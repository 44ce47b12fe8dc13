/*
 * Start sets the length of a run and Advance, called once per frame, waits, moves on by one slot
 * or stops, so a long frame does not skip slots.
 */
#include "game/daily/turnplate_spin.h"

#include <algorithm>

void TurnplateSpin::Start(int steps) {
  tagAward = steps;
  currentTime = 0;
  running_ = steps > 0 && slotCount > 0;
}

TurnplateSpin::Tick TurnplateSpin::Advance(float seconds) {
  if (!running_) return Tick::Idle;
  speed = std::clamp(speed, kMinStepSeconds, kMaxStepSeconds);
  if (currentTime < speed) {
    currentTime += seconds;
    return Tick::Waited;
  }
  currentTime = 0;
  --tagAward;
  previous = currentAward;
  if (++currentAward >= slotCount) {
    currentAward = 0;
    // speed is the time per step, so adding to it slows the highlight down.
    speed += tagAward < kSlowDownSteps ? addSpeed : -addSpeed;
  }
  if (tagAward > 0) return Tick::Stepped;
  running_ = false;
  return Tick::Stopped;
}
