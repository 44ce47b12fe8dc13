// The online-time reward in the real main scene: stages reached while the panel is open are
// paid at the press, play time counts across a restart (and not the wall clock), and the chest
// follows the number of stages. Results are read from the save files and the preferences.
#include "game/daily/online_reward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/ui_image.h"
#include "game/daily/online_reward_item.h"
#include "game/daily/online_reward_panel.h"
#include "game/timers/count_down.h"
#include "tests/game/daily/daily_fixture.h"

namespace {

using daily_test::Gained;
using daily_test::Held;
using daily_test::Saved;
using game_test::At;
using game_test::GameTestEnv;
using shell_test::Shell;

const char* const kLines[] = {
    R"({"reaward": "Item_Star", "quantity": 5})",
    R"({"reaward": "Item_PhysicalPower", "quantity": 10})",
    R"({"reaward": "Item_TipsProp", "quantity": 1})",
    R"({"reaward": "Item_Diamond", "quantity": 10})",
};

// Short stages, so a test can wait them out: the minutes given, a reward line per stage.
void ShortStages(GameTestEnv& env, std::vector<int> minutes) {
  nlohmann::json settings;
  settings["timePhasing"] = minutes;
  settings["onlineRewards"] = nlohmann::json::array();
  for (size_t i = 0; i < minutes.size(); ++i)
    settings["onlineRewards"].push_back(nlohmann::json::parse(kLines[i % 4]));
  settings["onlineChest"] = nlohmann::json::parse(R"({"reaward": "Item_Diamond", "quantity": 20})");
  std::ofstream(env.contentDir + "/assets/Data/scenes/dailyrewards.json") << settings.dump();
}

struct Online {
  explicit Online(Shell& s)
      : panel(s.panels->onlineiaa_panel.get()),
        reward(panel ? panel->onlineReward.get() : nullptr) {}
  OnlineRewardItem* Item(int i) const { return panel->onlineRewardItems.at(i).get(); }
  bool Marked() const { return reward->hit->activeSelf(); }
  OnlineRewardPanel* panel;
  OnlineReward* reward;
};

TEST(OnlineReward, StagesReachedWhileThePanelIsOpenArePaidOnceAtThePress) {
  GameTestEnv env;
  ShortStages(env, {1, 1, 2, 2});
  Shell s(env);
  Online o(s);
  ASSERT_TRUE(o.panel && o.reward);
  daily_test::PressFoldOutButton(s, s.top->onlineReward_button.get());
  ASSERT_TRUE(o.panel->IsShown());
  EXPECT_TRUE(o.Item(0)->unGet->activeSelf());
  EXPECT_FALSE(o.Marked());

  const auto before = Held(env);
  env.h().Advance(121);  // two stages of play, with the panel open all along
  EXPECT_EQ(Saved(env, "dailyRefreshData")["onlineReward"], 2);
  EXPECT_TRUE(o.Marked());
  EXPECT_TRUE(o.Item(0)->get->activeSelf());
  EXPECT_TRUE(o.Item(1)->get->activeSelf());
  EXPECT_TRUE(o.Item(2)->unGet->activeSelf());

  s.Tap(o.Item(1)->getButton.get());
  EXPECT_EQ(Gained(before, Held(env)),
            (std::map<ItemType, int>{{ItemType::Star, 5}, {ItemType::PhysicalPower, 10}}));
  EXPECT_EQ(Saved(env, "dailyRefreshData")["get"], 2);
  EXPECT_TRUE(o.Item(0)->alreadyReceived->activeSelf());
  EXPECT_TRUE(o.Item(1)->alreadyReceived->activeSelf());
  EXPECT_FALSE(o.Marked());
  // Nothing is left to collect.
  o.panel->OnClickGet();
  EXPECT_EQ(Gained(before, Held(env)),
            (std::map<ItemType, int>{{ItemType::Star, 5}, {ItemType::PhysicalPower, 10}}));
}

TEST(OnlineReward, PlayTimeCountsOnFromWhereTheLastRunQuitNotByTheWallClock) {
  GameTestEnv env;  // the shipped stages: 5, 10, 20 and 30 minutes
  double leftAtQuit = 0;
  {
    Shell s(env);
    Online o(s);
    ASSERT_TRUE(o.reward);
    env.h().Advance(90);
    leftAtQuit = o.reward->countDown->currentTime.TotalSeconds();
    ASSERT_NEAR(leftAtQuit, 300 - 90, 5);
  }
  // Two hours later by the clock, with about 3½ minutes of play left on the first stage.
  env.Restart(At(2026, 1, 5, 12));
  Shell s(env);  // starting up plays a couple of seconds
  Online o(s);
  EXPECT_EQ(o.reward->current, 0);
  EXPECT_EQ(Saved(env, "dailyRefreshData")["onlineReward"], 0);
  const double left = o.reward->countDown->currentTime.TotalSeconds();
  EXPECT_LE(left, leftAtQuit);
  EXPECT_GE(left, leftAtQuit - 4) << "the time played since the last stored minute was lost";
  env.h().Advance(left + 2);
  EXPECT_EQ(Saved(env, "dailyRefreshData")["onlineReward"], 1);
  // The second stage runs its own ten minutes.
  EXPECT_NEAR(o.reward->countDown->currentTime.TotalSeconds(), 600, 3);
}

TEST(OnlineReward, TheChestOpensOnceEveryStageIsReachedHoweverManyThereAre) {
  GameTestEnv env;
  ShortStages(env, {1, 1, 1});
  Shell s(env);
  Online o(s);
  ASSERT_TRUE(o.panel && o.reward);
  daily_test::PressFoldOutButton(s, s.top->onlineReward_button.get());
  EXPECT_FALSE(o.panel->premiums_Button->interactable());  // opened while it was still locked
  env.h().Advance(61);
  EXPECT_NEAR(o.panel->bar->fillAmount(), 1.0f / 3, 1e-4f);
  EXPECT_FALSE(o.panel->premiums_Button->interactable());

  env.h().Advance(122);
  EXPECT_EQ(o.reward->current, 3);
  // The timer has stopped and left no record.
  EXPECT_FALSE(env.prefs().HasKey(OnlineReward::kCountDownName));
  EXPECT_FLOAT_EQ(o.panel->bar->fillAmount(), 1);
  EXPECT_TRUE(o.panel->premiums_Button->interactable());

  const auto before = Held(env);
  s.Tap(o.Item(0)->getButton.get());
  EXPECT_TRUE(o.Marked());  // the chest still waits
  s.Tap(o.panel->premiums_Button.get());
  const auto gained = Gained(before, Held(env));
  EXPECT_EQ(gained, (std::map<ItemType, int>{{ItemType::Star, 5},
                                             {ItemType::PhysicalPower, 10},
                                             {ItemType::TipsProp, 1},
                                             {ItemType::Diamond, 20}}));
  EXPECT_EQ(Saved(env, "dailyRefreshData")["premiums"], true);
  EXPECT_FALSE(o.panel->premiums_Button->interactable());
  EXPECT_FALSE(o.Marked());
  s.Tap(o.panel->premiums_Button.get());
  EXPECT_EQ(Gained(before, Held(env)), gained);
}

}  // namespace
