// Every kind of countdown under the driver's clock commands, as under a real clock: while the
// game runs they tick by play time (a jump of the clock does not move them), and at the next
// start a wall-clock timer counts the whole gap from its stored end time while a play-time timer
// carries on where it stopped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;

CountDown* Timer(bool isOnLine) {
  eng::GameObject* go = eng::GameObject::Create(isOnLine ? "PlayTimer" : "WallTimer");
  go->SetActive(false);
  auto* timer = go->AddComponent<CountDown>();
  timer->isOnLine = isOnLine;
  go->SetActive(true);
  return timer;
}

struct Running {
  CountDown* wall;
  CountDown* play;
};

Running Start() {
  eng::GameObject::Create("CountDownManager")->AddComponent<CountDownManager>();
  Running r{Timer(false), Timer(true)};
  r.wall->ActivateCountDown("WallBox", eng::TimeSpan::FromMinutes(30));
  r.play->ActivateCountDown("OnlineGift", eng::TimeSpan::FromMinutes(30));
  return r;
}

TEST(GameClockCountdowns, AJumpCountsForWallClockTimersAtTheNextStart) {
  GameTestEnv env(At(2026, 3, 1, 9));
  auto* driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
  Running r = Start();
  std::vector<std::string> answers;
  for (const char* line : {"wait 120", "clock advance 10m"})
    driver->Enqueue(line, [&](const std::string& a) { answers.push_back(a); });
  env.h().StepUntil([&] { return driver->idle(); }, 60 * 200);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].rfind("ok clock 2026-03-01T09:12:0", 0), 0u) << answers[1];
  // Two minutes of play passed; the jump itself moved nothing yet.
  EXPECT_EQ(r.wall->shownText(), "28:00");
  EXPECT_EQ(r.play->shownText(), "28:00");
  env.h().Step(60);  // one second more
  const std::string wallBefore = r.wall->shownText(), playBefore = r.play->shownText();

  // The player comes back on the clock where the game left it, later by another 5 minutes.
  env.Restart(env.app().clock().Now().Add(eng::TimeSpan::FromMinutes(5)));
  Running again = Start();
  // The wall-clock timer ends 30 minutes after 09:00 and the clock now reads a little after
  // 09:17 (2 minutes and a second of play, the 10-minute jump, 5 minutes away): both count.
  EXPECT_EQ(again.wall->shownText(), "12:58");
  EXPECT_EQ(wallBefore, "27:59");
  // The play-time timer resumes from what it stored when its minute last turned (27:59):
  // neither the jump nor the time away count.
  EXPECT_EQ(playBefore, "27:59");
  EXPECT_EQ(again.play->shownText(), "27:59");
}

}  // namespace
