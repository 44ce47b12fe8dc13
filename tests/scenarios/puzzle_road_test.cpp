// A puzzle level from the loopback resource server, headless: entered as the special-levels
// panel enters it, every piece taken from the supply button and dragged to its place, the win
// with its stars; then the preference store, the analytics log, the task, the photo the results
// offer and the server's request log show what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/daily/task_manager.h"
#include "game/levels/puzzle/progess_ui.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::ResourceServer;
using puzzle_test::PuzzleGame;

TEST(PuzzleRoad, LevelZeroFromTheServerToThreeStars) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  const std::string requests = game_test::MakeTempDir("puzzle-requests") + "/requests.txt";
  ResourceServer server({"--request-log", requests});
  ASSERT_TRUE(server.up());
  PuzzleGame g(1, 0.5, server.base(), server.caFile(), game_test::Drawn::Yes);
  g.Boot();
  const int stars = g.game.store().GetStar();

  g.Open(0);
  ASSERT_TRUE(g.h().StepUntil(
      [] {
        auto* l = LoadPuzzleLevelData::instance.get();
        if (l && !l->levelLoadFinished && !l->IsLoadfial)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return l && (l->levelLoadFinished || l->IsLoadfial);
      },
      5000));
  ASSERT_TRUE(LoadPuzzleLevelData::instance->levelLoadFinished) << "puzzle 0 did not arrive";
  g.h().Advance(GamePuzzelController::kStartDelay + 0.1);
  GamePuzzelController& play = PuzzleGame::controller();
  const int loose = static_cast<int>(play.centerObjectList.size());
  ASSERT_GE(loose, 1);
  EXPECT_EQ(ProgessUI::Instance->progessNum->text(), "0 / " + std::to_string(loose));

  // Each piece as it comes out of the supply, straight to its place.
  std::vector<std::string> placed;
  for (int i = 0; i < loose; ++i) {
    g.Supply();
    PuzzleItem* piece = play.centerObjectList[static_cast<size_t>(i)].get();
    ASSERT_TRUE(piece->gameObject()->activeInHierarchy());
    g.DragHome(piece);
    g.h().Advance(0.6);
    EXPECT_TRUE(piece->puzzleSuccess) << piece->itemName;
    placed.push_back(piece->itemName);
  }
  EXPECT_TRUE(play.IsGameFinish);
  ASSERT_TRUE(g.h().StepUntil([&] { return g.game.results().IsShown(); }, 600));
  EXPECT_TRUE(g.game.results().winPanel->activeSelf());

  // What was kept: each piece, the stars of the level and the first-clear mark.
  for (const std::string& name : placed) EXPECT_EQ(g.Pref("Level0_" + name), 1) << name;
  EXPECT_EQ(g.Pref("Level0_StarNum"), 3);
  EXPECT_EQ(g.game.env.prefs().GetString("Storage0"), "finish");
  EXPECT_EQ(g.game.store().GetStar(), stars + 3);
  // What was told: the entry, the win with its time, the task and the photo.
  std::vector<std::string> road = g.game.Road({"enter_level", "Succeed_Times_Level"});
  ASSERT_EQ(road.size(), 2u);
  EXPECT_EQ(road[0], R"(enter_level {"level_name":"storage_0"})");
  EXPECT_EQ(road[1].rfind(R"(Succeed_Times_Level {"level_name":"Storage0","Time":)", 0), 0u)
      << road[1];
  std::vector<std::string> tasks = TaskManager::Instance->calls.Lines();
  EXPECT_NE(std::find(tasks.begin(), tasks.end(), "TriggerTask Level_Special1 1"), tasks.end());
  // The photo of the finished picture, taken once the last piece had landed.
  // It is encoded off the frame, in real time, while test frames take next to none.
  ASSERT_TRUE(Capture::Instance);
  ASSERT_TRUE(g.h().StepUntil([] {
    if (!Capture::Instance->bytes.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  }));
  std::optional<eng::Image> photo = eng::DecodeImage(Capture::Instance->bytes);
  ASSERT_TRUE(photo);
  const eng::Rect picture = play.CenterBG_rect->ScreenRect(nullptr);
  EXPECT_NEAR(photo->width, picture.width, 1.5);
  EXPECT_NEAR(photo->height, picture.height, 1.5);
  EXPECT_TRUE(g.game.results().saveButton->interactable());
  // The package came from the server's puzzle folder.
  server.Stop();
  std::ifstream in(requests);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("GET /resource/Hollowcase/AssetBundle-Android/Storage/storage0 200"),
            std::string::npos)
      << all;
}

}  // namespace
