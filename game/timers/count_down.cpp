/*
 * Runs one named timer: activation loads or creates its record and registers it with the manager,
 * whose ticks then lower currentTime through TimeChange. Reaching zero calls finishAction, and the
 * texts and bar are redrawn after each tick. isOpen gates the manager's ticks, while the stored
 * record lets a timer that is not memory-only resume after a restart.
 */
#include "game/timers/count_down.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/game_platform.h"
#include "game/timers/count_down_manager.h"
#include "game/timers/get_now_time.h"

void CountDown::ActivateCountDown(const std::string& name, eng::TimeSpan length,
                                  std::function<void()> finish, std::function<void()> drawClose) {
  remainingTime = length;
  countDownName = name;
  finishAction = std::move(finish);
  drawCloseAction = std::move(drawClose);
  if (forthwith) {
    currentTime = length;
  } else {
    if (auto stored = CountDownData::Load(name)) {
      countDownData = *stored;
      // A play-time timer resumes with the stored remainder. A wall-clock one subtracts now from
      // its end: an end at 20:15 read at 20:10 leaves 5 minutes, and a past end gives a negative
      // time, which already counts as finished.
      currentTime = isOnLine ? countDownData.timeSpan : countDownData.GetResidueTime();
    } else {
      currentTime = length;
      countDownData = CountDownData();
      if (isOnLine) {
        // The remaining time is stored from the start: a record holding zero would finish the
        // timer at once if the game closed before its first minute had passed.
        countDownData.SetCountDownData(name);
        countDownData.timeSpan = length;
      } else {
        countDownData.SetCountDownData(name, length);
      }
      countDownData.SaveCountDownData();
    }
    isSaveInterval = currentTime.Minutes();
  }
  ShowTexts(true);
  isOpen = true;
  if (auto* manager = CountDownManager::Instance.get()) manager->Activate(this);
  Redraw();
}

void CountDown::SpeedUp(eng::TimeSpan span) {
  currentTime = currentTime - span;
  countDownData.endTime = countDownData.endTime.Add(-span);
  Store();
}

void CountDown::PauseCountDown() {
  // Pausing keeps the registration and the record, so the timer can be continued or still be found
  // by name.
  isOpen = false;
  ShowTexts(false);
}

void CountDown::ContinueCountDown() {
  isOpen = true;
  ShowTexts(true);
}

void CountDown::RecycleCountDown(eng::TimeSpan span) {
  currentTime = span;
  countDownData.timeSpan = span;
  Store();
}

void CountDown::StopCountDown() {
  isOpen = false;
  if (auto* manager = CountDownManager::Instance.get()) manager->ClearCountDown(this);
  ShowTexts(false);
  GamePrefs().DeleteKey(countDownName);
}

int CountDown::GetCostTime() const {
  // Time removed by SpeedUp counts as elapsed here: a 300 s timer with 100 s left gives 200,
  // however it got there.
  return static_cast<int>((remainingTime - currentTime).TotalSeconds());
}

void CountDown::TimeChange(float seconds) {
  currentTime = currentTime - eng::TimeSpan::FromSeconds(seconds);
  // Runs again on each tick that finds the timer open at or below zero, so the callback has to
  // pause, stop or re-arm it. It may change currentTime, and the steps below then work with the
  // new value.
  if (currentTime <= eng::TimeSpan() && finishAction) finishAction();
  if (forthwith && currentTime == eng::TimeSpan::FromSeconds(10) && drawCloseAction)
    drawCloseAction();
  // Storing on a change of the minutes component limits preference writes: from 5:00, the tick to
  // 4:59 stores, and the next store comes at 3:59.
  if (isOnLine && currentTime.Minutes() != isSaveInterval) {
    isSaveInterval = currentTime.Minutes();
    countDownData.timeSpan = currentTime;
    Store();
  }
  Redraw();
}

std::string CountDown::FormatTime(eng::TimeSpan left) {
  // A finished timer shows 00:00 rather than a negative time.
  long long total = left.ticks() > 0 ? left.ticks() / eng::TimeSpan::kTicksPerSecond : 0;
  char text[32];
  // Minutes run past 59: 3725 s prints as 62:05.
  std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
  return text;
}

float CountDown::progress() const {
  // A zero length shows a full bar and avoids dividing by zero; otherwise 60 s with 45 s left
  // gives 0.25.
  if (remainingTime <= eng::TimeSpan()) return 1;
  return 1 - static_cast<float>(currentTime.TotalSeconds() / remainingTime.TotalSeconds());
}

void CountDown::OnDestroy() {
  if (auto* manager = CountDownManager::Instance.get()) manager->ClearCountDown(this);
}

void CountDown::Store() {
  if (forthwith) return;  // memory-only timers never leave a record behind
  countDownData.name = countDownName;
  countDownData.SaveCountDownData();
}

void CountDown::AddText(eng::Text* text, std::function<void()> callback) {
  if (text) countDown_text.emplace_back(text);
  // Replaced even when `text` is null, and an empty callback removes the earlier one.
  finishAction = std::move(callback);
  Redraw();
}

void CountDown::AddBar(eng::UiImage* image) {
  progressBar = image;
  Redraw();
}

void CountDown::Redraw() {
  shownText_ = FormatTime(currentTime);
  for (auto& text : countDown_text)
    if (auto* t = text.get()) t->SetText(shownText_);
  if (auto* t = countDown_TMPtext.get()) t->SetText(shownText_);
  if (auto* bar = progressBar.get()) bar->SetFillAmount(progress());
}

void CountDown::ShowTexts(bool visible) {
  for (auto& text : countDown_text)
    if (auto* t = text.get()) t->gameObject()->SetActive(visible);
}
