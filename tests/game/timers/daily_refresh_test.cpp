/*
 * Checks what a change of calendar day does to the saved player data. Each case plays on a fixed
 * clock, restarts the environment at a chosen time and builds a new store, whose creation compares
 * the stored day text with the clock. Sign-in is read after a further Step, since it is not yet
 * counted when the store has just been made.
 */
#include <gtest/gtest.h>

#include "game/player/game_data_manager.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;
using game_test::MakeStore;

TEST(DayText, YearMonthAndDayWithoutLeadingZeros) {
  EXPECT_EQ(GameDataManager::DayText(At(2026, 1, 5)), "202615");
  EXPECT_EQ(GameDataManager::DayText(At(2026, 12, 31)), "20261231");
  // The form cannot tell these apart; a known property of the stored day text.
  EXPECT_EQ(GameDataManager::DayText(At(2026, 11, 5)), "2026115");
  EXPECT_EQ(GameDataManager::DayText(At(2026, 1, 15)), "2026115");
}

TEST(DailyReset, ANewDayStartsAFreshDayRecordAndKeepsTheHomeRecord) {
  GameTestEnv env(At(2026, 1, 5, 9));
  GameDataManager* store = MakeStore();
  env.h().Step();
  EXPECT_EQ(store->refreshData.timeData, "202615");
  store->SetFreeTurnplate();
  EXPECT_TRUE(store->SetAdProp());
  // Pushed straight into the record's list, so the explicit save below is what lets a restart find
  // it.
  store->refreshData.saveTaskDatas.push_back(
      std::make_shared<SaveTaskData>("Task_Find_1", false, 1));
  store->SaveDailyRefreshData();
  store->SetTurnplate(2);
  env.prefs().SetString("OnlineRewardCountDown", R"({"name":"OnlineRewardCountDown"})");
  env.prefs().SetString("EventTime", R"({"name":"EventTime"})");

  env.Restart(At(2026, 1, 5, 23, 59, 59));  // later the same day: nothing resets
  store = MakeStore();
  EXPECT_TRUE(store->GetFreeTurnplate());
  EXPECT_TRUE(env.prefs().HasKey("OnlineRewardCountDown"));

  // Two seconds after the previous restart, but past midnight: the calendar date decides, not the
  // hours elapsed.
  env.Restart(At(2026, 1, 6, 0, 0, 1));
  store = MakeStore();
  EXPECT_EQ(store->refreshData.timeData, "202616");
  EXPECT_FALSE(store->GetFreeTurnplate());
  EXPECT_EQ(store->GetAdProp(), 2);
  EXPECT_TRUE(store->refreshData.saveTaskDatas.empty());
  // No frame has run since MakeStore, so the new day is not signed in yet.
  EXPECT_FALSE(store->TodayCheck());
  EXPECT_EQ(store->GetTurnplate(), 3);  // spins held are not a daily allowance
  EXPECT_FALSE(env.prefs().HasKey("OnlineRewardCountDown"));
  EXPECT_TRUE(env.prefs().HasKey("EventTime"));

  // The check runs at creation only: a day that begins during play waits for the next launch.
  env.h().clock().Set(At(2026, 1, 7, 9));
  env.h().Step();
  EXPECT_EQ(store->refreshData.timeData, "202616");
}

TEST(SignIn, EachDayPlayedCountsOnce) {
  GameTestEnv env(At(2026, 1, 5, 9));
  GameDataManager* store = MakeStore();
  env.h().Step();
  EXPECT_EQ(store->mossgateData.singinDays, 1);
  // Two more launches on the same date must leave the count at 1.
  for (int hour : {12, 20}) {
    env.Restart(At(2026, 1, 5, hour));
    store = MakeStore();
    env.h().Step();
    EXPECT_EQ(store->mossgateData.singinDays, 1);
  }
  env.Restart(At(2026, 1, 6, 8));
  store = MakeStore();
  env.h().Step();
  EXPECT_EQ(store->mossgateData.singinDays, 2);
  EXPECT_TRUE(store->TodayCheck());
}

TEST(SignIn, TheCycleRestartsOnlyOnceAllSevenRewardsAreClaimed) {
  // The new day's sign-in is included in the expected values: 7 claimed clears both counters and
  // then counts today, giving 0 and 1, while 6 claimed with 7 days signed in runs on to 8.
  struct Case {
    int checkDays, singinDays;
    int expectedCheck, expectedSignIn;
  } cases[] = {{7, 7, 0, 1}, {6, 7, 6, 8}, {7, 9, 0, 1}, {3, 3, 3, 4}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.checkDays * 10 + c.singinDays);
    GameTestEnv env(At(2026, 1, 5, 9));
    GameDataManager* store = MakeStore();
    env.h().Step();
    store->mossgateData.checkDays = c.checkDays;
    store->mossgateData.singinDays = c.singinDays;
    store->SaveMossgateData();
    // The date has to move on, because a restart on the same day adds no sign-in.
    env.Restart(At(2026, 1, 6, 9));
    store = MakeStore();
    env.h().Step();
    EXPECT_EQ(store->mossgateData.checkDays, c.expectedCheck);
    EXPECT_EQ(store->mossgateData.singinDays, c.expectedSignIn);
  }
}

}  // namespace
