/*
 * Covers timers from their text to their saved records. A CountDownManager ticks the registered
 * timers once a second on fixed steps, and a CountDown holds the remaining time and its callbacks.
 * Tests that run timers create a manager first, and again after each Restart. The stored tests
 * close and reopen the game at chosen clock times to tell wall-clock, play-time and memory-only
 * timers apart.
 */
#include "game/timers/count_down.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/timers/count_down_data.h"
#include "game/timers/count_down_manager.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;

CountDownManager* MakeManager() {
  return eng::GameObject::Create("CountDownManager")->AddComponent<CountDownManager>();
}

// With both flags off the timer is saved and follows the wall clock; isOnLine makes it count play
// time only, and forthwith keeps it in memory without a record. The object is inactive while the
// flags are set, so they are in place before the timer becomes active.
CountDown* MakeTimer(bool forthwith = false, bool isOnLine = false) {
  eng::GameObject* go = eng::GameObject::Create("Timer");
  go->SetActive(false);
  auto* timer = go->AddComponent<CountDown>();
  timer->forthwith = forthwith;
  timer->isOnLine = isOnLine;
  go->SetActive(true);
  return timer;
}

// Minutes are not carried into hours: 4500 s gives 75:00. Negative time shows as 00:00, which
// matters because a timer can run on below zero.
TEST(CountDownText, WholeMinutesAndSecondsWithLeadingZeros) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{75 * 60, "75:00"}, {75 * 60 - 1, "74:59"}, {65, "01:05"}, {9, "00:09"},
               {600, "10:00"},     {0, "00:00"},           {-3, "00:00"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CountDown::FormatTime(eng::TimeSpan::FromSeconds(c.seconds)), c.text);
  }

  GameTestEnv env;
  MakeManager();
  CountDown* timer = MakeTimer(/*forthwith=*/true);
  timer->ActivateCountDown("Long", eng::TimeSpan::FromMinutes(75));
  EXPECT_EQ(timer->shownText(), "75:00");
  timer->TimeChange(1);
  EXPECT_EQ(timer->shownText(), "74:59");
  EXPECT_EQ(timer->GetCostTime(), 1);
}

TEST(CountDownText, TextsAndTheBarFollowTheTimer) {
  GameTestEnv env;
  CountDownManager* manager = MakeManager();
  CountDown* timer = MakeTimer(/*forthwith=*/true);
  // This first finish callback fails the test if it ever runs, which proves that the one given to
  // AddCountDownUI below replaces it.
  timer->ActivateCountDown("Box", eng::TimeSpan::FromSeconds(100), [] { ADD_FAILURE(); });
  auto* text = eng::GameObject::CreateWith<eng::RectTransform>("Time")->AddComponent<eng::Text>();
  auto* bar = eng::GameObject::CreateWith<eng::RectTransform>("Bar")->AddComponent<eng::UiImage>();
  int finished = 0;
  manager->AddCountDownUI("Box", text, [&] { ++finished; });  // replaces the finish callback
  manager->AddCountDownUI("Box", bar);
  manager->AddCountDownUI("Nobody", text, nullptr);  // no such timer: nothing happens
  EXPECT_EQ(text->text(), "01:40");
  env.h().Advance(25, 0.02);
  EXPECT_EQ(text->text(), "01:15");
  // The bar shows the elapsed share, not the remaining one: 25 of 100 seconds gives 0.25.
  EXPECT_NEAR(bar->fillAmount(), 0.25f, 1e-6f);
  timer->PauseCountDown();
  EXPECT_FALSE(text->gameObject()->activeSelf());
  timer->ContinueCountDown();
  EXPECT_TRUE(text->gameObject()->activeSelf());
  // 76 seconds carry the remaining 75 past zero, so this also checks that the text stays at 00:00
  // and the bar at 1 after the end.
  env.h().Advance(76, 0.02);
  EXPECT_GE(finished, 1);
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(bar->fillAmount(), 1);
}

TEST(CountDownRecord, JsonFormAndDamagedRecords) {
  CountDownData d;
  d.name = "EventTime";
  d.timeSpan = eng::TimeSpan::FromSeconds(4 * 60 + 59);
  d.endTime = At(2024, 5, 1, 20, 15);
  EXPECT_EQ(
      d.ToJson(),
      R"({"name":"EventTime","timeSpan":"00:04:59","endTime":"2024-05-01T20:15:00.0000000+08:00"})");
  auto back = CountDownData::FromJson(d.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->timeSpan, d.timeSpan);
  EXPECT_EQ(back->endTime.ToIso8601(), d.endTime.ToIso8601());
  // Unset values are the zero span and the minimum date.
  EXPECT_EQ(CountDownData().ToJson(),
            R"({"name":"","timeSpan":"00:00:00","endTime":"0001-01-01T00:00:00.0000000+00:00"})");

  // Covers empty and broken text, JSON that is not an object, fields of the wrong type and a date
  // with month 13. A single bad field rejects the whole record.
  for (const char* bad : {"", "{", "[]", "7", R"({"timeSpan":"soon"})", R"({"endTime":12})",
                          R"({"name":["x"]})", R"({"endTime":"2024-13-01T00:00:00Z"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(CountDownData::FromJson(bad));
  }

  GameTestEnv env;
  env.prefs().SetString("FindGame", "{not json");
  // Has to exist before the load, so that the warning naming the damaged record is captured.
  eng::LogCapture log;
  EXPECT_FALSE(CountDownData::Load("FindGame"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "FindGame"));
  // The timer that owns it starts afresh and replaces it.
  MakeManager();
  CountDown* timer = MakeTimer();
  timer->ActivateCountDown("FindGame", eng::TimeSpan::FromSeconds(90));
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(90));
  EXPECT_TRUE(CountDownData::Load("FindGame"));
}

TEST(CountDownManagerTick, OnceASecondFromTheFirstFixedStep) {
  GameTestEnv env;
  CountDownManager* manager = MakeManager();
  CountDown* timer = MakeTimer(/*forthwith=*/true);
  timer->ActivateCountDown("Level", eng::TimeSpan::FromSeconds(90));
  CountDown* twin = MakeTimer(true);
  twin->ActivateCountDown("Level", eng::TimeSpan::FromSeconds(30));  // same name: not registered
  EXPECT_EQ(manager->countDowns.size(), 1u);
  EXPECT_EQ(manager->GetCountDown("Level"), timer);

  // Ticks fall on steps 1, 51, 101 and so on. That is why 90 becomes 89 after one step, holds
  // through step 50 and becomes 88 on step 51.
  env.h().Step(1, 0.02);  // the first fixed step ticks at once
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(89));
  env.h().Step(49, 0.02);
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(89));
  env.h().Step(1, 0.02);  // fifty steps make a second
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(88));
  env.h().Advance(10, 0.02);
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(78));

  timer->PauseCountDown();
  env.h().Advance(3, 0.02);
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(78));
  timer->ContinueCountDown();
  // The manager's switch halts the tick even though the timer itself is no longer paused.
  manager->countDownSwitch = false;
  env.h().Advance(3, 0.02);
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(78));
  manager->countDownSwitch = true;

  int finished = 0;
  int warned = 0;
  // Activating a timer that is already registered restarts it with the new length and callbacks:
  // 12 seconds replace the 78 that were left.
  timer->ActivateCountDown(
      "Level", eng::TimeSpan::FromSeconds(12), [&] { ++finished; }, [&] { ++warned; });
  env.h().Advance(2.5, 0.02);
  EXPECT_EQ(warned, 1);  // the ten-seconds-left call
  env.h().Advance(10.5, 0.02);
  EXPECT_GE(finished, 1);
  // The finish callback may already have run more than once, so the repeat rate is measured from
  // this count: two more seconds, two more calls.
  const int before = finished;
  env.h().Advance(2, 0.02);
  EXPECT_EQ(finished, before + 2);  // repeats while left open at or below zero
  EXPECT_TRUE(manager->HasFinish("Level"));

  timer->StopCountDown();
  EXPECT_FALSE(manager->GetCountDown("Level"));
  // The twin never got into the list, so stopping the first timer is what empties it.
  eng::GameObject::Destroy(twin->gameObject());
  env.h().Step();
  EXPECT_TRUE(manager->countDowns.empty());
}

TEST(CountDownStored, AWallClockTimerRunsOnWhileTheGameIsClosed) {
  GameTestEnv env(At(2026, 1, 5, 12));
  int finished = 0;
  MakeManager();
  MakeTimer()->ActivateCountDown("EventTime", eng::TimeSpan::FromMinutes(3), [&] { ++finished; });
  env.Restart(At(2026, 1, 5, 12, 1));
  MakeManager();
  CountDown* timer = MakeTimer();
  timer->ActivateCountDown("EventTime", eng::TimeSpan::FromMinutes(3), [&] { ++finished; });
  // The first run stored an end of 12:03. Reopened at 12:01 the timer has 2 minutes left, not a
  // fresh 3, and at 12:05 it is 2 minutes below zero.
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromMinutes(2));
  env.Restart(At(2026, 1, 5, 12, 5));
  MakeManager();
  timer = MakeTimer();
  timer->ActivateCountDown("EventTime", eng::TimeSpan::FromMinutes(3), [&] { ++finished; });
  EXPECT_LT(timer->currentTime, eng::TimeSpan());
  // Activation never calls the finish callback itself, even for a timer that is already overdue;
  // the next tick does.
  EXPECT_EQ(finished, 0);
  env.h().Step(1, 0.02);
  EXPECT_EQ(finished, 1);  // on the first tick

  // Speeding up moves the stored end too; stopping forgets it.
  env.h().clock().Set(At(2026, 1, 5, 12, 5));
  // The clock stands still from here, so the stored end can be compared exactly: 12:05 plus 30
  // minutes, less the 10 sped up, is 12:25.
  env.h().clock().SetFollowFrames(false);
  timer->ActivateCountDown("Box", eng::TimeSpan::FromMinutes(30));
  timer->SpeedUp(eng::TimeSpan::FromMinutes(10));
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromMinutes(20));
  EXPECT_EQ(CountDownData::Load("Box")->endTime.ToIso8601(), "2026-01-05T12:25:00.0000000+08:00");
  timer->StopCountDown();
  EXPECT_FALSE(env.prefs().HasKey("Box"));
}

TEST(CountDownStored, APlayTimeTimerResumesFromItsLastMinute) {
  GameTestEnv env(At(2026, 1, 5, 12));
  MakeManager();
  CountDown* timer = MakeTimer(false, /*isOnLine=*/true);
  timer->ActivateCountDown("OnlineRewardCountDown", eng::TimeSpan::FromMinutes(10));
  // 270 of 600 seconds pass, leaving about 330. The record is renewed only when a minute turns
  // over, so after the restart anything from 330 to 360 seconds is right: up to a minute of play
  // may be given back, none is lost.
  env.h().Advance(4 * 60 + 30, 0.05);
  EXPECT_NEAR(timer->currentTime.TotalSeconds(), 5 * 60 + 30, 1);
  env.Restart(At(2026, 1, 5, 18));  // hours later: play time does not run while closed
  MakeManager();
  timer = MakeTimer(false, true);
  timer->ActivateCountDown("OnlineRewardCountDown", eng::TimeSpan::FromMinutes(10));
  EXPECT_GE(timer->currentTime.TotalSeconds(), 5 * 60 + 30);
  EXPECT_LE(timer->currentTime.TotalSeconds(), 6 * 60);

  // Closed before its minute first turned over, it resumes with its whole length rather than
  // from a record of zero (which would finish it at once).
  MakeTimer(false, true)->ActivateCountDown("Short", eng::TimeSpan::FromSeconds(330));
  // 20 seconds take the timer from 330 to 310, which crosses no whole minute, so no remaining time
  // has been recorded yet.
  env.h().Advance(20, 0.05);
  env.Restart(At(2026, 1, 5, 19));
  MakeManager();
  timer = MakeTimer(false, true);
  timer->ActivateCountDown("Short", eng::TimeSpan::FromSeconds(330));
  EXPECT_EQ(timer->currentTime, eng::TimeSpan::FromSeconds(330));

  // A memory-only timer leaves no record.
  MakeTimer(/*forthwith=*/true)->ActivateCountDown("Memory", eng::TimeSpan::FromMinutes(5));
  // 70 seconds cross a minute boundary, the point at which a play-time timer would have written
  // its record.
  env.h().Advance(70, 0.05);
  EXPECT_FALSE(env.prefs().HasKey("Memory"));
}

}  // namespace
