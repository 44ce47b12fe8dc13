// A save the treasures cannot take at its word: chests of no known kind, a chest off the home's
// floor, a countdown record that is not JSON, more chests in the box than it has places. The game
// starts, shows what it can and loses nothing.
#include <gtest/gtest.h>

#include "game/home/scene_bounds.h"
#include "tests/game/treasures/treasure_game.h"

namespace {

using treasure_test::TreasureGame;

std::shared_ptr<SaveTreasure> Saved(const char* kind, const char* id, float x = 0, float y = 0) {
  return std::make_shared<SaveTreasure>(kind, id, x, y, 1);
}

TEST(TreasureSave, WhatCannotBeShownIsSkippedAndKept) {
  const eng::DateTime at = eng::Harness::DefaultStart();
  TreasureGame game(at, TreasureGame::Start::Later);
  MossgateData home;
  home.sceneTreasures = {Saved("Treasure_Ghost", "f0"), Saved("Treasure_Wood", "f1", 40, -30)};
  home.treasures = {Saved("Treasure_Wood", "b0"), Saved("Treasure_Silver", "b1"),
                    Saved("Treasure_Ghost", "b2"), Saved("Treasure_Gold", "b3")};
  game.WriteHome(home);
  game.env.prefs().SetString("b0", "{not a countdown");
  CountDownData silver;
  silver.SetCountDownData("b1", eng::TimeSpan::FromMinutes(10));
  game.env.prefs().SetString("b1", silver.ToJson());
  game.Launch();

  // The floor: the chest of no known kind is not shown; the far one lies at the home's edge.
  EXPECT_EQ(game.ChestOf("f0"), nullptr);
  TreasureItem* far = game.ChestOf("f1");
  ASSERT_NE(far, nullptr);
  const eng::Rect bounds = game.s().panels->mainCamera->GetComponent<SceneBounds>()->_sceneBounds;
  const eng::Vec3 shown = far->transform()->position();
  EXPECT_TRUE(bounds.Contains({shown.x, shown.y})) << shown.x << ", " << shown.y;
  EXPECT_GT(shown.x, 0);
  EXPECT_LT(shown.y, 0);

  // The box: a chest whose countdown cannot be read is ready at once, the unknown one leaves its
  // place empty, and the fourth waits for a place.
  game.OpenBox();
  EXPECT_TRUE(game.Place(0)->openButton->gameObject()->activeSelf());
  EXPECT_FALSE(game.Place(1)->openButton->gameObject()->activeSelf());
  EXPECT_EQ(game.Place(1)->countDown_text->text().substr(0, 2), "09");
  EXPECT_FALSE(game.Place(2)->gameObject()->activeSelf());
  EXPECT_TRUE(game.SpeedUpTakesInput());

  EXPECT_EQ(game.SavedIds("sceneTreasures"), (std::vector<std::string>{"f0", "f1"}));
  EXPECT_EQ(game.SavedIds("treasures"), (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
  const nlohmann::json saved = game.Home();
  EXPECT_EQ(saved["sceneTreasures"][1]["dropPosition_x"].get<float>(), 40.0f);
}

}  // namespace
