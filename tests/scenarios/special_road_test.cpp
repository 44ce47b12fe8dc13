// The special-levels panel on the real game with the loopback resource server: the top bar's
// button opens it, puzzle 0 is entered from its cell and won piece by piece, Next meets the
// locked puzzle 1 and unlocks it by advert, puzzle 1 is played to its win, and Close goes home.
// The save file, the analytics log and the server's request log show the road.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/ui/text.h"
#include "tests/game/levels_special/special_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::ResourceServer;
using special_test::SpecialGame;

// Steps until a puzzle loader other than `old` has built level `level` from the server.
bool SpecialRoadWaitDownloaded(SpecialGame& s, int level, LoadPuzzleLevelData* old) {
  return s.h().StepUntil(
             [&] {
               auto* l = LoadPuzzleLevelData::instance.get();
               if (l && l != old && !l->levelLoadFinished && !l->IsLoadfial)
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
               return l && l != old && l->currentLevel == level &&
                      (l->levelLoadFinished || l->IsLoadfial);
             },
             5000) &&
         LoadPuzzleLevelData::instance->levelLoadFinished;
}

// Every loose piece out of the supply and onto its place, until the results show the win.
void SpecialRoadPlayToTheWin(SpecialGame& s) {
  s.h().Advance(GamePuzzelController::kStartDelay + 0.1);
  GamePuzzelController& play = puzzle_test::PuzzleGame::controller();
  const size_t loose = play.centerObjectList.size();
  ASSERT_GE(loose, 1u);
  for (size_t i = 0; i < loose; ++i) {
    s.g.Supply();
    PuzzleItem* piece = play.centerObjectList[i].get();
    s.g.DragHome(piece);
    s.h().Advance(0.6);
    ASSERT_TRUE(piece->puzzleSuccess) << piece->itemName;
  }
  ASSERT_TRUE(s.h().StepUntil([&] { return s.results().IsShown(); }, 600));
  ASSERT_TRUE(s.results().winPanel->activeSelf());
  s.h().Advance(1);
}

TEST(SpecialRoad, FromThePanelThroughAnAdvertUnlockToTheSecondPuzzleAndHome) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  const std::string requests = game_test::MakeTempDir("special-requests") + "/requests.txt";
  ResourceServer server({"--request-log", requests});
  ASSERT_TRUE(server.up());
  SpecialGame s(1, server.base(), server.caFile());
  s.Boot();
  s.SetStamina(0);  // special levels ask for none

  s.OpenPanel();
  ASSERT_TRUE(SpecialGame::panel().shown());
  s.TapCell(SpecialGame::puzzleCell(0));
  ASSERT_TRUE(SpecialRoadWaitDownloaded(s, 0, nullptr)) << "puzzle 0 did not arrive";
  ASSERT_NO_FATAL_FAILURE(SpecialRoadPlayToTheWin(s));
  const LevelSlot& first = SpecialGame::panel().specialItemData->StorageLevels[0];
  EXPECT_EQ(s.results().winDes->text(), first.levelDes);
  EXPECT_TRUE(s.results().nextAD->activeSelf()) << "puzzle 1 is locked: Next carries the badge";

  LoadPuzzleLevelData* old = LoadPuzzleLevelData::instance.get();
  s.g.game.Tap(SpecialGame::Centre(s.results().nextButton->gameObject()));
  s.h().Advance(1.5);  // the unlock advert, watched to its end
  EXPECT_EQ(s.Saved()["tidyUpLevelsList"], nlohmann::json::array({1}));
  ASSERT_TRUE(SpecialRoadWaitDownloaded(s, 1, old)) << "puzzle 1 did not arrive";
  EXPECT_EQ(s.store().currentStorageLevel, 1);
  ASSERT_NO_FATAL_FAILURE(SpecialRoadPlayToTheWin(s));
  EXPECT_EQ(s.results().winDes->text(),
            SpecialGame::panel().specialItemData->StorageLevels[1].levelDes);

  s.g.game.Tap(SpecialGame::Centre(s.results().closeButton->gameObject()));
  ASSERT_TRUE(s.h().StepUntil([] { return !LoadPuzzleLevelData::instance; }, 600));
  s.h().Advance(2);
  EXPECT_FALSE(s.g.game.panels().isGame);
  EXPECT_EQ(s.store().GetPhysicalPower(), 0);
  EXPECT_EQ(s.g.game.env.prefs().GetString("Storage0"), "finish");
  EXPECT_EQ(s.g.game.env.prefs().GetString("Storage1"), "finish");

  std::vector<std::string> road = s.g.game.Road(
      {"enter_level", "Succeed_Times_Level", "ShowAD", "FinishAD", "click_nextlevel"});
  ASSERT_EQ(road.size(), 7u) << ::testing::PrintToString(road);
  EXPECT_EQ(road[0], R"(enter_level {"level_name":"storage_0"})");
  EXPECT_EQ(road[1].rfind(R"(Succeed_Times_Level {"level_name":"Storage0")", 0), 0u) << road[1];
  EXPECT_EQ(road[2], R"(ShowAD {"ad_type":"Unlock_Storage"})");
  EXPECT_EQ(road[3], R"(FinishAD {"ad_type":"Unlock_Storage"})");
  EXPECT_EQ(road[4], R"(click_nextlevel {"level_name":"Storage"})");
  EXPECT_EQ(road[5], R"(enter_level {"level_name":"storage_1"})");
  EXPECT_EQ(road[6].rfind(R"(Succeed_Times_Level {"level_name":"Storage1")", 0), 0u) << road[6];

  server.Stop();
  std::ifstream in(requests);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  for (const char* level : {"storage0", "storage1"})
    EXPECT_NE(all.find(std::string("GET /resource/Hollowcase/AssetBundle-Android/Storage/") +
                       level + " 200"),
              std::string::npos)
        << all;
}

}  // namespace
