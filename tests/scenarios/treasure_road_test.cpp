// Treasures on the real game, as a player meets them: a chest dropped by the developer key is
// tapped into the box, sped up by an advert and opened from the top bar's treasure button (the
// rewards in the save, the adverts and gains in the SDK's log, the day's task counted); a restart
// while a chest hatches keeps its time; a chest left on the floor for three minutes is gone.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "tests/game/treasures/treasure_game.h"

namespace {

using treasure_test::TreasureGame;

// The developer key V, pressed once: the test chest drops.
TreasureItem* DropByKey(TreasureGame& game) {
  eng::Input::Get()->PushKey(eng::Key::V, true);
  eng::Input::Get()->PushKey(eng::Key::V, false);
  game.env.h().Step(3);
  return game.NewestChest();
}

TEST(TreasureRoad, ADeveloperChestIsCollectedSpedUpAndOpened) {
  const eng::DateTime start = eng::Harness::DefaultStart();
  TreasureGame game(start, TreasureGame::Start::Later);
  game.WriteTasks(start, {"Task_Treasure_2"});  // open two wooden chests
  game.Launch();
  const int stars = game.s().store->GetStar();

  TreasureItem* chest = DropByKey(game);
  ASSERT_NE(chest, nullptr);
  ASSERT_EQ(chest->treasureItemData->saveId, "Treasure_Wood");
  const std::string id = chest->saveTreasure->id;
  game.Collect(chest);
  ASSERT_EQ(game.SavedIds("treasures"), std::vector<std::string>{id});

  TreasurePanel* box = game.OpenBox();
  ASSERT_TRUE(box->IsShown());
  game.TapSpeedUp();
  game.env.h().Advance(3);  // the advert plays, then the countdown's next tick
  BoxItem* place = game.Place(0);
  ASSERT_TRUE(place->openButton->gameObject()->activeSelf());
  game.TapOpen(0);
  game.env.h().Advance(TreasurePanel::kOpenSeconds + 2);

  EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{});
  const std::vector<std::string> gains = game.Gains("Treasure_Chest");
  ASSERT_FALSE(gains.empty());
  int starsGained = 0;
  for (const std::string& g : gains)
    if (g.rfind("Star ", 0) == 0) starsGained += std::stoi(g.substr(5));
  EXPECT_GT(starsGained, 0) << "every wooden chest pays stars";
  EXPECT_EQ(game.Home()["star"].get<int>(), stars + starsGained);
  EXPECT_EQ(game.Events({"ShowAD", "FinishAD"}),
            (std::vector<std::string>{R"(ShowAD {"ad_type":"Treasure_CD"})",
                                      R"(FinishAD {"ad_type":"Treasure_CD"})"}));
  EXPECT_EQ(game.TaskProgress()["Task_Treasure_2"], 1);
}

TEST(TreasureRoad, ARestartMidHatchKeepsTheTimeAndAForgottenChestGoes) {
  const eng::DateTime start = eng::Harness::DefaultStart();
  TreasureGame game(start);
  game.Collect(DropByKey(game));
  const std::string hatching = game.SavedIds("treasures").front();

  game.Relaunch(start.AddSeconds(2 * 60));
  game.OpenBox();
  // Five minutes, less the two the game was closed and the few seconds of collecting it.
  const std::string left = game.Place(0)->countDown_text->text();
  ASSERT_EQ(left.size(), 5u);
  const int seconds = std::stoi(left.substr(0, 2)) * 60 + std::stoi(left.substr(3));
  EXPECT_GT(seconds, 2 * 60 + 45) << left;
  EXPECT_LE(seconds, 3 * 60) << left;
  EXPECT_EQ(game.Place(0)->saveTreasure->id, hatching);
  game.s().Tap(game.Box()->backButton.get());
  game.env.h().Advance(0.6);

  TreasureItem* forgotten = DropByKey(game);
  ASSERT_NE(forgotten, nullptr);
  const std::string id = forgotten->saveTreasure->id;
  game.env.h().Advance(3 * 60 + 2);
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{});
  EXPECT_EQ(game.ChestOf(id), nullptr);
  EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{hatching});
}

}  // namespace
