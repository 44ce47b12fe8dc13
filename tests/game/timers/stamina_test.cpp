#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_data.h"
#include "game/timers/count_down_manager.h"
#include "game/timers/physical_power_manager.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;

// The store, the countdown manager and the stamina manager with its memory-only tick of one
// point a minute up to 30, as the main scene sets them up.
struct Stamina {
  GameDataManager* store;
  PhysicalPowerManager* power;
};

Stamina Start(GameTestEnv& env) {
  GameDataManager* store = game_test::MakeStore();
  eng::GameObject::Create("CountDownManager")->AddComponent<CountDownManager>();
  eng::GameObject* go = eng::GameObject::Create("PhysicalPower");
  go->SetActive(false);
  auto* tick = go->AddComponent<CountDown>();
  tick->forthwith = true;
  auto* power = go->AddComponent<PhysicalPowerManager>();
  power->countDown = tick;
  power->maxPhysicalPower = 30;
  power->recoveryTime = 1;
  go->SetActive(true);
  env.h().Step();  // Start: the refill catches up and the tick is set going
  return {store, power};
}

TEST(StaminaRefill, RestartsCatchUpFromTheRefillRecord) {
  struct Case {
    int hour, minute;
    int expected;
  } cases[] = {{12, 10, 15}, {12, 30, 30}, {12, 24, 29}, {12, 0, 5}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.minute);
    GameTestEnv env(At(2026, 1, 5, 12, 0));
    Stamina s = Start(env);
    env.h().clock().Set(At(2026, 1, 5, 12, 0));
    s.store->ChangePhysicalPower(10);
    s.store->SetPhysicalPower(-5, true, DataSource::None);
    EXPECT_EQ(CountDownData::Load("PhysicalPowerFillTIme")->endTime.ToIso8601(),
              "2026-01-05T12:25:00.0000000+08:00");
    env.Restart(At(2026, 1, 5, c.hour, c.minute));
    env.h().clock().SetFollowFrames(false);  // read at exactly that time
    Stamina again = Start(env);
    EXPECT_EQ(again.store->GetPhysicalPower(), c.expected);
    EXPECT_EQ(again.power->currentPhysicalPower, c.expected);
    EXPECT_EQ(again.power->shownText(), std::to_string(c.expected));
  }
}

TEST(StaminaRefill, StaminaAboveThirtySurvivesAnOldRecord) {
  GameTestEnv env(At(2026, 1, 5, 12));
  Stamina s = Start(env);
  s.store->ChangePhysicalPower(10);
  s.store->SetPhysicalPower(-5, true, DataSource::None);
  s.store->ChangePhysicalPower(45);  // rewards took it over the refill level
  env.Restart(At(2026, 1, 6, 9));
  Stamina again = Start(env);
  EXPECT_EQ(again.store->GetPhysicalPower(), 45);
  EXPECT_FALSE(again.power->countDown->isOpen);  // full: the tick rests
}

TEST(StaminaRefill, TheTickResumesAfterRefillingToFullAndSpending) {
  GameTestEnv env(At(2026, 1, 5, 12));
  Stamina s = Start(env);
  s.store->ChangePhysicalPower(29);
  s.power->UpdataText();
  s.power->StartRecoveryTime();
  env.h().Advance(61, 0.05);
  EXPECT_EQ(s.store->GetPhysicalPower(), 30);
  EXPECT_FALSE(s.power->countDown->isOpen);
  env.h().Advance(120, 0.05);
  EXPECT_EQ(s.store->GetPhysicalPower(), 30);  // full: nothing more

  s.store->SetPhysicalPower(-5, true, DataSource::None);  // entering a level
  env.h().Advance(5, 0.05);
  EXPECT_EQ(s.store->GetPhysicalPower(), 25);  // no point handed out at once
  env.h().Advance(60, 0.05);
  EXPECT_EQ(s.store->GetPhysicalPower(), 26);
  env.h().Advance(4 * 60, 0.05);
  EXPECT_EQ(s.store->GetPhysicalPower(), 30);
  EXPECT_FALSE(s.power->countDown->isOpen);
}

}  // namespace
