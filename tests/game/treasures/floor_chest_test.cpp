// Chests on the home floor: the pop, the three minutes they wait, the tap that sends them into
// the box, and what a restart brings back.
#include <gtest/gtest.h>

#include "tests/game/treasures/treasure_game.h"

namespace {

using treasure_test::TreasureGame;

TEST(FloorChest, ATappedChestFliesIntoTheBoxAndStartsHatching) {
  TreasureGame game;
  TreasureItem* chest = game.Drop("Treasure_Silver");
  ASSERT_NE(chest, nullptr);
  const std::string id = chest->saveTreasure->id;
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{id});

  game.TapChest(chest);
  TreasurePopup* popup = game.s().panels->treasure_popup.get();
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{});
  EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{id});
  EXPECT_EQ(TutorialManager::Instance->calls.Lines().back(), "CompleteTutorial 204");

  game.env.h().Advance(TreasurePopup::kShowSeconds + TreasurePopup::kFlySeconds + 0.5);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(game.s().panels->OpenPanelNum, 0);
  EXPECT_FALSE(chest->gameObject()->activeInHierarchy()) << "back in the pool";
}

}  // namespace
