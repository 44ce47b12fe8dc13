// The treasure box: each chest hatching on its own countdown, shown as "mm:ss"; the speed-up by
// advert; opening a ready chest once, for its rewards and its daily task.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/treasures/treasure_game.h"

namespace {

using treasure_test::TreasureGame;

std::string Shown(BoxItem* place) {
  return place->countDown_text->gameObject()->activeSelf() ? place->countDown_text->text() : "-";
}
// The time left on the place's countdown text, in seconds; -1 when it shows none.
int SecondsLeft(BoxItem* place) {
  const std::string text = Shown(place);
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return -1;
  return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
}
bool CanOpen(BoxItem* place) {
  return place->gameObject()->activeSelf() && place->openButton->gameObject()->activeSelf();
}

TEST(TreasureBox, EachChestCountsDownOnItsOwnAndThenWaitsToBeOpened) {
  TreasureGame game;
  game.Collect(game.Drop("Treasure_Wood"));
  // The next chest takes the floor object the first one left: the first one's countdown stays
  // its own.
  game.Collect(game.Drop("Treasure_Silver"));
  TreasurePanel* box = game.OpenBox();
  ASSERT_TRUE(box->IsShown());
  EXPECT_GT(SecondsLeft(game.Place(0)), 4 * 60 + 45);
  EXPECT_LT(SecondsLeft(game.Place(0)), 5 * 60);
  const int silver = SecondsLeft(game.Place(1));
  EXPECT_GT(silver, 14 * 60 + 45);
  EXPECT_LT(silver, 15 * 60);
  EXPECT_FALSE(game.Place(2)->gameObject()->activeSelf());
  EXPECT_EQ(game.Place(0)->title_name->text(), "木质宝箱");
  EXPECT_TRUE(game.SpeedUpTakesInput());

  game.env.h().Advance(5 * 60);
  EXPECT_TRUE(CanOpen(game.Place(0)));
  EXPECT_EQ(Shown(game.Place(0)), "-");
  EXPECT_FALSE(CanOpen(game.Place(1)));
  EXPECT_NEAR(SecondsLeft(game.Place(1)), silver - 5 * 60, 1);
  EXPECT_TRUE(game.SpeedUpTakesInput()) << "the silver chest still hatches";
}

TEST(TreasureBox, TheSpeedUpTakesHalfAnHourOffEveryHatchingChestPerAdvert) {
  TreasureGame game;
  // An hour's chest: two adverts make it ready.
  game.s().store->staticGameData->GetTreasureItemData("Treasure_Gold")->time = 60;
  game.Collect(game.Drop("Treasure_Gold"));
  const std::string id = game.SavedIds("treasures").front();
  game.OpenBox();

  game.TapSpeedUp();
  game.env.h().Advance(2);
  const int left = SecondsLeft(game.Place(0));
  EXPECT_GT(left, 29 * 60 + 40);
  EXPECT_LT(left, 30 * 60);
  EXPECT_TRUE(game.SpeedUpTakesInput());
  // The shortened end is stored: a restart would find it.
  auto stored = CountDownData::FromJson(game.env.prefs().GetString(id));
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->GetResidueTime().TotalSeconds(), left, 2);

  game.TapSpeedUp();
  game.env.h().Advance(2);
  EXPECT_TRUE(CanOpen(game.Place(0)));
  EXPECT_FALSE(game.SpeedUpTakesInput());
  EXPECT_EQ(game.Events({"FinishAD"}),
            (std::vector<std::string>(2, R"(FinishAD {"ad_type":"Treasure_CD"})")));
}

TEST(TreasureBox, OpeningPaysOnceAndCountsItsOwnDailyTask) {
  struct Case {
    const char* chest;
    const char* task;  // the day's task that counts this chest's opening
  } cases[] = {{"Treasure_Wood", "Task_Treasure_2"},
               {"Treasure_Silver", "Task_Treasure_Silver_1"},
               {"Treasure_Gold", "Task_Treasure_Gold_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest);
    const eng::DateTime at = eng::Harness::DefaultStart();
    TreasureGame game(at, TreasureGame::Start::Later);
    game.WriteTasks(at, {"Task_Treasure_2", "Task_Treasure_Silver_1", "Task_Treasure_Gold_1"});
    game.Launch();
    game.PaysExactly(c.chest, "Item_Diamond", 3);
    game.s().store->staticGameData->GetTreasureItemData(c.chest)->time = 1;  // a short wait
    game.Collect(game.Drop(c.chest));
    const std::string id = game.SavedIds("treasures").front();
    game.env.h().Advance(62);
    game.OpenBox();
    ASSERT_TRUE(CanOpen(game.Place(0)));

    game.TapOpen(0);
    game.s().Tap(game.Place(0)->openButton.get());  // pressed again while the lid opens
    game.env.h().Advance(TreasurePanel::kOpenSeconds + 1.5);
    EXPECT_EQ(game.Gains("Treasure_Chest"), std::vector<std::string>{"Diamond 3"});
    EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{});
    EXPECT_FALSE(game.StoredTimer(id));
    EXPECT_FALSE(game.Place(0)->gameObject()->activeSelf());
    for (const auto& [task, progress] : game.TaskProgress())
      EXPECT_EQ(progress, task == c.task ? 1 : 0) << task;
  }
}

TEST(TreasureBox, ClosingThePanelWhileAChestOpensLosesNothing) {
  TreasureGame game;
  game.PaysExactly("Treasure_Wood", "Item_Star", 4);
  game.Collect(game.Drop("Treasure_Wood"));
  game.Collect(game.Drop("Treasure_Silver"));
  game.env.h().Advance(5 * 60 + 2);
  game.OpenBox();
  const int stars = game.s().store->GetStar();

  game.TapOpen(0);
  game.s().Tap(game.Box()->backButton.get());
  game.env.h().Advance(TreasurePanel::kOpenSeconds + 1.5);
  EXPECT_EQ(game.Gains("Treasure_Chest"), std::vector<std::string>{"Star 4"});
  EXPECT_EQ(game.s().store->GetStar(), stars + 4);
  ASSERT_EQ(game.SavedIds("treasures").size(), 1u) << "the silver chest stays";

  // Opened again, the box shows only the chest that is left, still hatching.
  game.OpenBox();
  EXPECT_TRUE(game.Place(0)->gameObject()->activeSelf());
  EXPECT_EQ(game.Place(0)->saveTreasure->id, game.SavedIds("treasures").front());
  EXPECT_FALSE(CanOpen(game.Place(0)));
  EXPECT_FALSE(game.Place(1)->gameObject()->activeSelf());

  // The second place, which showed the silver chest before, now shows a new chest's time only.
  game.s().Tap(game.Box()->backButton.get());
  game.env.h().Advance(0.6);
  game.Collect(game.Drop("Treasure_Wood"));
  game.OpenBox();
  game.env.h().Advance(10);
  const int silver = SecondsLeft(game.Place(0)), wood = SecondsLeft(game.Place(1));
  EXPECT_GT(silver, 9 * 60);
  EXPECT_LT(silver, 10 * 60);
  EXPECT_GT(wood, 4 * 60 + 30);
  EXPECT_LT(wood, 5 * 60);
}

TEST(TreasureBox, ChestsMovingUpAPlaceStillBecomeReady) {
  TreasureGame game;
  game.s().store->staticGameData->GetTreasureItemData("Treasure_Wood")->time = 1;
  game.s().store->staticGameData->GetTreasureItemData("Treasure_Silver")->time = 2;
  game.Collect(game.Drop("Treasure_Wood"));
  game.Collect(game.Drop("Treasure_Silver"));
  game.Collect(game.Drop("Treasure_Silver"));
  game.env.h().Advance(60);
  game.OpenBox();
  ASSERT_TRUE(CanOpen(game.Place(0)));
  game.TapOpen(0);
  game.env.h().Advance(TreasurePanel::kOpenSeconds + 1);
  game.s().Tap(game.Box()->backButton.get());
  game.env.h().Advance(0.6);

  // Reopened, the two silver chests have moved up a place each; both still finish.
  game.OpenBox();
  EXPECT_FALSE(CanOpen(game.Place(0)));
  EXPECT_FALSE(CanOpen(game.Place(1)));
  game.env.h().Advance(60);
  EXPECT_TRUE(CanOpen(game.Place(0)));
  EXPECT_TRUE(CanOpen(game.Place(1)));
  EXPECT_FALSE(game.SpeedUpTakesInput());
}

TEST(TreasureBox, ARestartMidHatchKeepsTheTime) {
  const eng::DateTime start = eng::Harness::DefaultStart();
  TreasureGame game(start);
  game.Collect(game.Drop("Treasure_Silver"));
  game.Relaunch(start.AddSeconds(5 * 60));
  game.OpenBox();
  EXPECT_NEAR(SecondsLeft(game.Place(0)), 10 * 60, 10);

  game.Relaunch(start.AddSeconds(16 * 60));
  game.OpenBox();
  game.env.h().Advance(1.5);
  EXPECT_TRUE(CanOpen(game.Place(0)));
  EXPECT_FALSE(game.SpeedUpTakesInput());
}

}  // namespace
