// Chests on the home floor: the tap that sends them into the box, the three minutes they wait,
// what a restart brings back, and the offer to open one at once when the box is full.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/path/path_graphs.h"
#include "game/home/home_path_graph.h"
#include "tests/game/treasures/treasure_game.h"

namespace {

using treasure_test::TreasureGame;

// The box filled with three chests, their countdowns stored as hatching ones are.
MossgateData FullBox(TreasureGame& game) {
  MossgateData home;
  for (int i = 0; i < 3; ++i) {
    const std::string id = "0000000000000000000000000000000" + std::to_string(i);
    home.treasures.push_back(std::make_shared<SaveTreasure>("Treasure_Gold", id, 0, 0, 1));
    CountDownData record;
    record.SetCountDownData(id, eng::TimeSpan::FromMinutes(30));
    game.env.prefs().SetString(id, record.ToJson());
  }
  return home;
}

TEST(FloorChest, ATappedChestFliesIntoTheBoxAndHatchesThere) {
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
  // A second tap while it flies (the popup covers the floor, so only a stray call could make
  // one) must not start a second hatching.
  chest->OnClickSelf();
  EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{id});
  const auto told = TutorialManager::Instance->calls.Lines();
  EXPECT_EQ(std::count(told.begin(), told.end(), "CompleteTutorial 204"), 1);
  EXPECT_EQ(game.s().panels->OpenPanelNum, 1) << "one popup";

  // The box's countdown is the chest's own: 15 minutes, kept by the countdown manager.
  CountDown* hatching = game.HatchTimer(id);
  ASSERT_NE(hatching, nullptr);
  EXPECT_NE(hatching->gameObject(), chest->gameObject());
  EXPECT_EQ(hatching->currentTime, eng::TimeSpan::FromMinutes(15));
  EXPECT_TRUE(game.StoredTimer(id));

  game.env.h().Advance(TreasurePopup::kShowSeconds + TreasurePopup::kFlySeconds + 0.5);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(game.s().panels->OpenPanelNum, 0);
  EXPECT_FALSE(chest->gameObject()->activeInHierarchy()) << "back in the pool";
}

TEST(FloorChest, TheDeveloperKeysChestLandsOnTheOpenFloorOfANewCafe) {
  TreasureGame game;
  eng::Input::Get()->PushKey(eng::Key::V, true);
  eng::Input::Get()->PushKey(eng::Key::V, false);
  game.env.h().Step(3);
  TreasureItem* chest = game.NewestChest();
  ASSERT_NE(chest, nullptr);
  // Saved on ground a walker can reach in a café with only its first room open, and shown
  // exactly there rather than pushed in from beyond the walls.
  const eng::Vec2 saved{chest->saveTreasure->dropPosition_x, chest->saveTreasure->dropPosition_y};
  eng::GridGraph* floor = eng::PathGraphs::Find()->graph(HomePathGraph::kName);
  ASSERT_NE(floor, nullptr);
  const auto node = floor->NodeAt(saved);
  ASSERT_TRUE(node.has_value()) << saved.x << ", " << saved.y << " is outside the café";
  EXPECT_TRUE(floor->IsWalkable(*node));
  game.env.h().Advance(0.5);  // its hop has landed
  EXPECT_EQ(chest->transform()->position(), (eng::Vec3{saved.x, saved.y, 0}));
  const std::string id = chest->saveTreasure->id;
  game.TapChest(chest);
  EXPECT_EQ(game.SavedIds("treasures"), std::vector<std::string>{id});
}

TEST(FloorChest, ThreeMinutesOnTheFloorAndItIsGoneEvenAcrossARestart) {
  const eng::DateTime start = eng::Harness::DefaultStart();
  TreasureGame game(start);
  const std::string id = game.Drop("Treasure_Wood", {2.0f, -3.0f, 0})->saveTreasure->id;

  // Closed after a minute, back two minutes later: the chest lies where it fell with the rest of
  // its three minutes.
  game.env.h().Advance(60);
  game.Relaunch(start.AddSeconds(120));
  TreasureItem* again = game.ChestOf(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->transform()->position(), (eng::Vec3{2.0f, -3.0f, 0}));
  game.env.h().Advance(45);
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{id});

  game.env.h().Advance(20);
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{});
  EXPECT_EQ(game.ChestOf(id), nullptr);
  EXPECT_FALSE(game.StoredTimer(id));
  game.Relaunch(start.AddSeconds(400));
  EXPECT_EQ(game.ChestOf(id), nullptr);
}

TEST(FloorChest, WithTheBoxFullAnAdvertOpensTheChestAtOnce) {
  TreasureGame game(eng::Harness::DefaultStart(), TreasureGame::Start::Later);
  game.WriteHome(FullBox(game));
  game.Launch();
  TreasureItem* chest = game.Drop("Treasure_Silver");
  const std::string id = chest->saveTreasure->id;

  game.TapChest(chest);
  IAAPanel* prompt = game.s().prompt;
  ASSERT_TRUE(prompt->IsShown());
  EXPECT_EQ(prompt->commonPanelData->panelType, ItemType::Treasure);
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{id}) << "still waiting";
  EXPECT_EQ(game.SavedIds("treasures").size(), 3u);

  game.env.h().Advance(0.6);  // slid in
  game.s().Tap(prompt->freeButton.get());
  game.env.h().Advance(2);
  EXPECT_FALSE(game.Gains("IAAPanel").empty());
  EXPECT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{});
  EXPECT_EQ(game.SavedIds("treasures").size(), 3u);
  EXPECT_FALSE(game.StoredTimer(id));
  game.Relaunch(eng::Harness::DefaultStart().AddSeconds(30));
  EXPECT_EQ(game.ChestOf(id), nullptr);
}

TEST(FloorChest, AnOfferOutlivingItsChestPaysAndLeavesTheNextChestAlone) {
  TreasureGame game(eng::Harness::DefaultStart(), TreasureGame::Start::Later);
  game.WriteHome(FullBox(game));
  game.Launch();
  TreasureItem* chest = game.Drop("Treasure_Silver");
  game.TapChest(chest);
  ASSERT_TRUE(game.s().prompt->IsShown());

  // The offer stays open while the chest's floor time runs out, and the pool hands its object to
  // the next chest dropped.
  game.env.h().Advance(TreasureItem::kFloorMinutes * 60 + 2);
  ASSERT_EQ(game.SavedIds("sceneTreasures"), std::vector<std::string>{});
  TreasureItem* next = nullptr;
  for (int i = 0; i <= SceneObjectPool::kPreloadCopies && next != chest; ++i)
    next = game.Drop("Treasure_Wood");
  ASSERT_EQ(next, chest) << "the pool hands the object out again";
  const std::string nextId = next->saveTreasure->id;
  const size_t lying = game.SavedIds("sceneTreasures").size();

  game.s().Tap(game.s().prompt->freeButton.get());
  game.env.h().Advance(2);
  EXPECT_FALSE(game.Gains("IAAPanel").empty());
  EXPECT_EQ(game.SavedIds("sceneTreasures").size(), lying);
  EXPECT_EQ(next->saveTreasure->id, nextId);
  EXPECT_EQ(next->state(), TreasureItem::States::Countdown);
  EXPECT_TRUE(next->gameObject()->activeInHierarchy());
}

}  // namespace
