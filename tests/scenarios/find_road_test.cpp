// The typical road of a find level, headless, with the level packages fetched from the loopback
// resource server: from the home into the list, level 1 found item by item, the results, level
// 2 lost on time, tried again, lost again and closed, and home with the stars, stamina and
// progress right. Then the same start with the server gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/daily/task_manager.h"
#include "game/ui/top_canvas_manager.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::FindGame;
using find_test::ResourceServer;

class FindRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  }

  // Taps the top bar's play button and then the cell of `level`.
  static void EnterFromTheHome(FindGame& game, int level) {
    eng::RectTransform* play = eng::RectOf(TopCanvasManager::Instance->mainPlay_button.get());
    game.Tap(FindGame::Centre(play));
    game.h().Step(3);
    ASSERT_TRUE(FindListEnterManager::Instance->shown());
    FindCellItem* cell = nullptr;
    for (auto* c :
         FindListEnterManager::Instance->gameObject()->GetComponentsInChildren<FindCellItem>())
      if (c->level() == level) cell = c;
    ASSERT_TRUE(cell && cell->button->interactable());
    game.Tap(FindGame::Centre(eng::RectOf(cell)));
  }

  // Taps every target where its picture lies until the strip is all found.
  static void FindEverything(FindGame& game) {
    for (int round = 0; round < 40 && !TopUIController::instance->IsGameFinish; ++round) {
      for (auto& cell : TopUIController::instance->topScrapListObj) {
        if (cell->Unlock) continue;
        ScrapItem* piece = FindGame::Piece(cell->itemName);
        ASSERT_TRUE(piece);
        game.Tap(FindGame::Centre(piece->scrapImage.get()));
        if (GameViewController::Instance->IsClick) game.h().Advance(1.05);
      }
      game.h().Advance(0.3);
    }
  }

  static void Press(FindGame& game, const eng::Ref<eng::Button>& b) {
    game.Tap(FindGame::Centre(eng::RectOf(b.get())));
  }
};

TEST_F(FindRoad, FromTheHomeThroughTwoLevelsAndBack) {
  ResourceServer server;
  ASSERT_TRUE(server.up());
  FindGame game(1, 0, server.base(), server.caFile());
  game.Boot();
  GameDataManager& store = game.store();
  const int stars = store.GetStar(), openPanels = game.panels().OpenPanelNum;
  ASSERT_EQ(store.GetPhysicalPower(), 30);
  const double start = eng::Time::time();

  // The list, level 1, every item found.
  EnterFromTheHome(game, 1);
  ASSERT_TRUE(game.WaitPlayable(3000)) << "level 1 did not arrive";
  EXPECT_EQ(store.GetPhysicalPower(), 25);
  EXPECT_FALSE(TopUIController::instance->timerGroup->activeSelf());  // no timer on level 1
  FindEverything(game);
  ASSERT_TRUE(TopUIController::instance->IsGameFinish);
  ASSERT_TRUE(game.h().StepUntil([&] { return game.results().IsShown(); }, 600));
  game.h().Advance(0.6);
  EXPECT_TRUE(game.results().winPanel->activeSelf());
  EXPECT_EQ(store.GetStar(), stars + 2);
  EXPECT_EQ(store.GetLookLevel(), 2);
  EXPECT_EQ(game.env.prefs().GetString("Look1"), "finish");

  // Next: level 2, lost on time.
  Press(game, game.results().nextButton);
  ASSERT_TRUE(game.h().StepUntil(
      [] { return LoadLevelData::instance && LoadLevelData::instance->currentLevel == 2; }, 600));
  ASSERT_TRUE(game.WaitPlayable(3000)) << "level 2 did not arrive";
  // Every countdown ticks on the manager's shared one-second beat, so the first tick may already
  // have come in the 0.1 s since the clock started.
  const std::string clock = TopUIController::instance->timeText->text();
  EXPECT_TRUE(clock == "01:30" || clock == "01:29") << clock;
  game.h().Advance(TopUIController::kLevelSeconds + 1);
  ASSERT_TRUE(game.results().IsShown());
  EXPECT_TRUE(game.results().failPanel->activeSelf());

  // Try again, lose again, close.
  LoadLevelData* first = LoadLevelData::instance.get();
  Press(game, game.results().tryAgainButton);
  ASSERT_TRUE(game.h().StepUntil(
      [&] { return LoadLevelData::instance && LoadLevelData::instance.get() != first; }, 600));
  ASSERT_TRUE(game.WaitPlayable(3000));
  game.h().Advance(TopUIController::kLevelSeconds + 1);
  ASSERT_TRUE(game.results().failPanel->activeSelf());
  Press(game, game.results().closeButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);

  // Home again, with everything right.
  EXPECT_FALSE(MainManager::Instance->isGame);
  EXPECT_FALSE(MainManager::Instance->mask->activeSelf());
  EXPECT_EQ(game.panels().OpenPanelNum, openPanels);
  EXPECT_FALSE(game.results().IsShown());
  EXPECT_EQ(store.GetStar(), stars + 2);
  EXPECT_EQ(store.GetLookLevel(), 2);
  EXPECT_EQ(game.env.prefs().GetString("Look2"), "");
  // Three entries of 5 stamina; a point comes back every minute below 30.
  const int minutes = static_cast<int>((eng::Time::time() - start) / 60) + 1;
  EXPECT_GE(store.GetPhysicalPower(), 15);
  EXPECT_LE(store.GetPhysicalPower(), 15 + minutes);
  // One win, one report: the task counter hears it once, and only from the level.
  std::vector<std::string> reports;
  for (const std::string& line : TaskManager::Instance->calls.Lines())
    if (line.rfind("TriggerTask", 0) == 0) reports.push_back(line);
  EXPECT_EQ(reports, (std::vector<std::string>{"TriggerTask Level_Find 1"}));

  // The saved record says the same.
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
  EXPECT_EQ(saved["star"], stars + 2);
  EXPECT_EQ(saved["levelProgress"], 2);
  EXPECT_EQ(saved["strength"], store.GetPhysicalPower());

  // And so does the analytics log, in order. The refill's points come on the minute, wherever
  // that falls among the rest: they are counted apart, and with the rest they add up to the
  // stamina the player has.
  std::vector<std::string> road =
      game.Road({"enter_level", "Succeed_Times_Level", "click_nextlevel", "Fail_Level", "Gain_Item",
                 "Spend_Item"});
  const std::string refillPoint =
      R"(Gain_Item {"source":"None","itemType":"PhysicalPower","num":1})";
  const std::string entry = R"(Spend_Item {"source":"None","itemType":"PhysicalPower","num":-5})";
  // The first start's default items come before the first entry's stamina.
  auto from = std::find(road.begin(), road.end(), entry);
  std::vector<std::string> played;
  int refills = 0;
  for (auto it = from; it != road.end(); ++it) {
    if (*it == refillPoint)
      ++refills;
    else
      played.push_back(*it);
  }
  EXPECT_EQ(
      played,
      (std::vector<std::string>{
          entry, R"(enter_level {"level_name":"look_1"})",
          R"(Gain_Item {"source":"LevelFinish","itemType":"Star","num":2})",
          R"(Succeed_Times_Level {"level_name":"Look1","Time":0.0})", entry,
          R"(click_nextlevel {"level_name":"Look"})", R"(enter_level {"level_name":"look_2"})",
          R"(Fail_Level {"LevelName":"Look2"})", entry, R"(enter_level {"level_name":"look_2"})",
          R"(Fail_Level {"LevelName":"Look2"})"}));
  EXPECT_EQ(30 - 3 * 5 + refills, store.GetPhysicalPower());
}

TEST_F(FindRoad, WithTheServerDownTheNoticeLeadsHomeAndNothingIsLost) {
  std::string base;
  {
    ResourceServer server;  // up and gone again: its port now refuses connections
    ASSERT_TRUE(server.up());
    base = server.base();
  }
  FindGame game(1, 0, base);
  game.Boot();
  GameDataManager& store = game.store();
  const int stars = store.GetStar(), progress = store.GetLookLevel(),
            stamina = store.GetPhysicalPower();
  eng::LogCapture log;
  EnterFromTheHome(game, 1);
  ASSERT_TRUE(game.h().StepUntil(
      [] {
        return LoadLevelData::instance &&
               LoadLevelData::instance->state() == LoadLevelData::LoadState::Failed;
      },
      1200));
  game.h().Advance(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "AB包为空"));
  ASSERT_TRUE(game.PromptShows(ItemType::None));
  EXPECT_TRUE(GameViewController::Instance->Pieces().empty());

  Press(game, game.panels().iaa_panel->okButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
  EXPECT_FALSE(MainManager::Instance->isGame);
  EXPECT_EQ(store.GetStar(), stars);
  EXPECT_EQ(store.GetLookLevel(), progress);
  // The level never came, so it was not paid for.
  EXPECT_EQ(store.GetPhysicalPower(), stamina);
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
  EXPECT_EQ(saved["star"], stars);
  EXPECT_EQ(saved["strength"], stamina);
}

}  // namespace
