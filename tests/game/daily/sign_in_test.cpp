// The seven-day sign-in: opening the panel collects every earned day, once.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "tests/game/daily/daily_game.h"

namespace {

using daily_test::DailyGame;

// Three days played (this launch counts the third), the first day's reward taken.
MossgateData ThirdDayOneTaken() {
  MossgateData home;
  home.singinDays = 2;
  home.checkDays = 1;
  home.star = 20;
  return home;
}

TEST(SignIn, OpeningCollectsEachEarnedDayOnceEvenWhenReopenedMeanwhile) {
  DailyGame game;
  game.WriteHome(ThirdDayOneTaken());
  game.Launch();
  ASSERT_EQ(game.Home()["singinDays"], 3);
  DaysSinginPanel* panel = game.OpenSignIn();
  ASSERT_TRUE(panel);
  game.env.h().Advance(1);
  // Closed and opened again before the days have paid: no second collecting.
  game.Close(panel);
  game.OpenSignIn();
  game.env.h().Advance(1);
  EXPECT_TRUE(game.Gains("Days_CheckIn").empty());
  EXPECT_EQ(game.Home()["checkDays"], 1);
  game.env.h().Advance(3);
  // Day 2 gives a hint prop (not a counted currency), day 3 three diamonds.
  EXPECT_EQ(game.Gains("Days_CheckIn"), (std::vector<std::string>{"Diamond 3"}));
  EXPECT_EQ(game.Home()["checkDays"], 3);
  EXPECT_EQ(game.Home()["tipProps"].get<int>(), MossgateData().tipProps + 1);

  struct Look {
    int day;
    bool covered;
    float stamp;
  };
  const Look looks[] = {{1, false, 1}, {2, false, 1}, {3, false, 1}, {4, true, 0},
                        {5, true, 0},  {6, true, 0},  {7, true, 0}};
  for (const Look& l : looks) {
    SCOPED_TRACE(l.day);
    DaysItem* item = panel->DaysItems[static_cast<size_t>(l.day - 1)].get();
    EXPECT_EQ(item->dayReward, l.day);
    EXPECT_EQ(DailyGame::Shown(item->mask), l.covered);
    EXPECT_FLOAT_EQ(item->completeIcon->fillAmount(), l.stamp);
  }

  // A third opening the same day collects nothing more.
  game.Close(panel);
  game.OpenSignIn();
  game.env.h().Advance(4);
  EXPECT_EQ(game.Gains("Days_CheckIn").size(), 1u);
  EXPECT_EQ(game.Home()["checkDays"], 3);
}

TEST(SignIn, TheNextDaysLaunchEarnsTheNextReward) {
  const eng::DateTime today = eng::Harness::DefaultStart();
  DailyGame game(today);
  game.Launch();
  game.OpenSignIn();
  game.env.h().Advance(4);
  EXPECT_EQ(game.Gains("Days_CheckIn"), (std::vector<std::string>{"Star 5"}));
  game.Relaunch(today.AddSeconds(3600));  // the same day: nothing new
  game.OpenSignIn();
  game.env.h().Advance(4);
  EXPECT_EQ(game.Gains("Days_CheckIn").size(), 1u);
  const int tips = game.Home()["tipProps"];
  game.Relaunch(today.AddDays(2));  // two days on: the second day's hint prop
  game.OpenSignIn();
  game.env.h().Advance(4);
  EXPECT_EQ(game.Gains("Days_CheckIn").size(), 1u);
  EXPECT_EQ(game.Home()["tipProps"], tips + 1);
  EXPECT_EQ(game.Home()["checkDays"], 2);
  EXPECT_EQ(game.Home()["singinDays"], 2);
}

}  // namespace
