// The results panel for find levels: progress and the first-completion stars, what the
// buttons do with stamina and level numbers, and the panel's interstitial count.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "game/services/ad_controller.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// Most tests call LevelWin or LevelFial directly instead of playing to the end, so each can choose
// the level, the time and the stamina it needs.
class Results : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only these levels can be opened: 7 and 8 are neighbours for the Next button, and 90 is the
    // last one.
    for (int n : {2, 7, 8, 90}) game.packages.Put(n, Package(n, FourItems()));
    game.Boot();
  }
  void SetStamina(int value) {
    // SetPhysicalPower takes a change, not a total, so the difference is passed: going from 10 to
    // 4 sends -6.
    game.store().SetPhysicalPower(value - game.store().GetPhysicalPower(), false, DataSource::None);
  }
  // Steps until a fresh loader of `level` has read its layout.
  bool WaitForLevel(int level, LoadLevelData* old) {
    // The level number alone is not enough. On a replay the old loader has the same number and is
    // already Parsed, so the wait also demands a different loader object.
    return game.h().StepUntil(
        [&] {
          LoadLevelData* l = LoadLevelData::instance.get();
          return l && l != old && l->currentLevel == level &&
                 l->state() == LoadLevelData::LoadState::Parsed;
        },
        600);
  }
  FindGame game;
};

// The first win of a level is remembered in the preferences under "Look" and its number. That mark
// decides whether stars are paid, so the test wins 7 twice and then 8 once.
TEST_F(Results, AFirstWinPaysTwoStarsOnceAndRecordsProgress) {
  ASSERT_TRUE(game.OpenAndPlay(7));
  const int stars = game.store().GetStar();
  game.results().LevelWin(LevelType::Look, 42);
  EXPECT_GE(game.store().GetLookLevel(), 8);
  EXPECT_EQ(game.store().GetStar(), stars + 2);
  EXPECT_TRUE(game.results().reward->activeSelf());
  EXPECT_EQ(game.results().rewardCount->text(), "+2");
  EXPECT_EQ(game.env.prefs().GetString("Look7"), "finish");
  EXPECT_FALSE(game.results().winDes->gameObject()->activeSelf());
  auto wins = game.Events("Succeed_Times_Level");
  ASSERT_EQ(wins.size(), 1u);
  // The whole text is compared, which fixes the field order and shows that the time is written as
  // a decimal: 42 becomes 42.0.
  EXPECT_EQ(wins[0]["properties"].dump(), R"({"level_name":"Look7","Time":42.0})");
  auto items = game.Road({"Gain_Item", "Spend_Item"});
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), R"(Gain_Item {"source":"LevelFinish","itemType":"Star","num":2})");

  // The same level won again pays nothing and hides the reward line.
  const int progress = game.store().GetLookLevel();
  // A different time is passed, to show that a new result does not make the level count as new.
  game.results().LevelWin(LevelType::Look, 30);
  EXPECT_EQ(game.store().GetStar(), stars + 2);
  EXPECT_FALSE(game.results().reward->activeSelf());
  EXPECT_EQ(game.store().GetLookLevel(), progress);
  // The list is no longer than after the first win, so not even a gain of zero was reported.
  EXPECT_EQ(game.Road({"Gain_Item", "Spend_Item"}).size(), items.size());

  // The next first completion shows the reward line again.
  game.store().currentLookLevel = 8;
  game.results().LevelWin(LevelType::Look, 20);
  EXPECT_TRUE(game.results().reward->activeSelf());
  EXPECT_EQ(game.store().GetStar(), stars + 4);
}

// Next must stop before any of its effects: no level 91, no stamina taken, no event, and the panel
// stays open.
TEST_F(Results, NextOnTheLastFindLevelDoesNothing) {
  ASSERT_TRUE(game.OpenAndPlay(90));
  game.results().LevelWin(LevelType::Look, 10);
  game.h().Advance(1);
  const int stamina = game.store().GetPhysicalPower();
  game.Press(game.results().nextButton);
  game.h().Advance(1);
  EXPECT_EQ(game.store().currentLookLevel, 90);
  EXPECT_EQ(game.store().GetPhysicalPower(), stamina);
  EXPECT_TRUE(game.results().IsShown());
  EXPECT_TRUE(game.Events("click_nextlevel").empty());
}

// Both numbers are brought down to 90 on opening, so the second round is a repeat win of 90 and
// pays nothing.
TEST_F(Results, ALevelNumberPastTheLastPlaysAndPaysAsTheLastLevelOnce) {
  const int stars = game.store().GetStar();
  for (int asked : {91, 95}) {
    SCOPED_TRACE(asked);
    ASSERT_TRUE(game.OpenAndPlay(asked));
    EXPECT_EQ(LoadLevelData::instance->currentLevel, 90);
    // The store has to be corrected as well as the loader, because the win's preference key and
    // event name are built from its number.
    EXPECT_EQ(game.store().currentLookLevel, 90);
    game.results().LevelWin(LevelType::Look, 10);
    game.h().Advance(1);
    game.Press(game.results().closeButton);
    ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
    game.h().Advance(1);
  }
  EXPECT_EQ(game.store().GetStar(), stars + 2);  // the first win only
  EXPECT_EQ(game.env.prefs().GetString("Look90"), "finish");
  // A mark under 91 or 95 would mean each number past the end had a first win of its own, and paid
  // two stars for it.
  EXPECT_EQ(game.env.prefs().GetString("Look91"), "");
  EXPECT_EQ(game.env.prefs().GetString("Look95"), "");
  auto wins = game.Events("Succeed_Times_Level");
  // Both wins are reported although only the first one paid.
  ASSERT_EQ(wins.size(), 2u);
  for (auto& w : wins) EXPECT_EQ(w["properties"]["level_name"].get<std::string>(), "Look90");
}

// Next costs five stamina. The refusal must leave the level number at 7; if it had moved on
// already, the second press would open 9 instead of 8.
TEST_F(Results, NextWithTooLittleStaminaOffersStaminaAndKeepsTheLevel) {
  ASSERT_TRUE(game.OpenAndPlay(7));
  game.results().LevelWin(LevelType::Look, 10);
  game.h().Advance(1);
  // One less than the price.
  SetStamina(4);
  game.Press(game.results().nextButton);
  game.h().Advance(0.6);
  EXPECT_TRUE(game.PromptShows(ItemType::PhysicalPower));
  EXPECT_TRUE(game.results().IsShown());
  EXPECT_EQ(game.store().currentLookLevel, 7);
  // The press is reported even when it is refused, and the name carries no level number.
  ASSERT_EQ(game.Events("click_nextlevel").size(), 1u);
  EXPECT_EQ(game.Events("click_nextlevel")[0]["properties"]["level_name"], "Look");

  // With stamina again, Next plays the level after the one just played.
  SetStamina(10);
  // Taken before the press, while the old loader is still the current one.
  LoadLevelData* old = LoadLevelData::instance.get();
  game.Press(game.results().nextButton);
  // Charged during the press itself, 10 - 5 = 5, before the game has stepped.
  EXPECT_EQ(game.store().GetPhysicalPower(), 5);
  ASSERT_TRUE(WaitForLevel(8, old));
  EXPECT_EQ(game.store().currentLookLevel, 8);
  EXPECT_FALSE(game.results().IsShown());
  EXPECT_TRUE(MainManager::Instance->isGame);  // never back to the home in between
}

TEST_F(Results, TryAgainWithFiveStaminaReplaysTheSameLevel) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.results().LevelFial(LevelType::Look);
  game.h().Advance(1);
  // Exactly the price, so the boundary counts as enough and leaves 0.
  SetStamina(5);
  LoadLevelData* old = LoadLevelData::instance.get();
  game.Press(game.results().tryAgainButton);
  EXPECT_EQ(game.store().GetPhysicalPower(), 0);
  ASSERT_TRUE(WaitForLevel(2, old));
  EXPECT_EQ(game.store().currentLookLevel, 2);
  EXPECT_EQ(game.store().GetLookLevel(), 1);  // a loss records nothing
}

// Below the price nothing is taken: the 3 stays 3 and is not run down to 0.
TEST_F(Results, TryAgainWithoutStaminaOnlyOffersStamina) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.results().LevelFial(LevelType::Look);
  game.h().Advance(1);
  SetStamina(3);
  game.Press(game.results().tryAgainButton);
  game.h().Advance(0.6);
  EXPECT_TRUE(game.PromptShows(ItemType::PhysicalPower));
  EXPECT_EQ(game.store().GetPhysicalPower(), 3);
  EXPECT_TRUE(game.results().IsShown());
}

TEST_F(Results, CloseGoesHomeAndRestoresHomeMode) {
  // Read before the level opens, so the last check shows that closing the results panel took back
  // what showing it had added.
  const int openBefore = game.panels().OpenPanelNum;
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.results().LevelFial(LevelType::Look);
  game.h().Advance(1);
  game.Press(game.results().closeButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
  EXPECT_FALSE(game.results().IsShown());
  EXPECT_FALSE(MainManager::Instance->isGame);
  EXPECT_FALSE(MainManager::Instance->mask->activeSelf());
  EXPECT_EQ(game.panels().OpenPanelNum, openBefore);
}

// Calls the panel's counter directly, with no level open. It is kept under inter_num, apart from
// the count for level entries, and its rhythm is four instead of three.
TEST_F(Results, ThePanelsInterstitialComesOnEveryFourthCall) {
  eng::LogCapture log;
  int shown = 0;
  for (int i = 0; i < 8; ++i) {
    game.results().ShowInterstitial(InterstitialType::Complete);
    if (game.desktop->ads().showing() == sdk::AdKind::Interstitial) {
      ++shown;
      // The loop counts from 0, so the fourth and eighth calls are i = 3 and i = 7.
      EXPECT_TRUE(i == 3 || i == 7) << i;
    }
    game.h().Advance(1);  // the interstitial runs out and its close notice unregisters the panel
  }
  EXPECT_EQ(shown, 2);
  // The count runs on through both adverts and is not reset by them.
  EXPECT_EQ(game.env.prefs().GetInt("inter_num"), 8);
  // The callback list does not belong to the panel, so a panel left in it would still be called
  // when later adverts close.
  EXPECT_FALSE(ADController::InterstitialClosedCallBack.Contains(&game.results()));
}

}  // namespace
