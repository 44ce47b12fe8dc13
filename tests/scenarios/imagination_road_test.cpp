// Imagination level 0 from the loopback resource server, headless, played as a player plays it:
// entered from the special-levels panel's first imagination cell, the picture panned with a finger,
// the lens dragged over the ghost on the wall, the cupboard opened on the cat, the key dragged onto
// the chest's lock for the gem; then the win, the analytics log, the finish key in the preference
// store, the task and the server's request log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/daily/task_manager.h"
#include "game/levels/special/imagination_cell_item.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/ui/top_canvas_manager.h"
#include "tests/game/levels_imagination/imagination_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::ResourceServer;
using imagination_test::ImaginationGame;

eng::Vec3 WorldOf(const std::string& name) {
  return ImaginationGame::Item(name)->transform()->position();
}

TEST(ImaginationRoad, LevelZeroFromTheServerToTheWin) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  const std::string requests = game_test::MakeTempDir("imagination-requests") + "/requests.txt";
  ResourceServer server({"--request-log", requests});
  ASSERT_TRUE(server.up());
  ImaginationGame g(1, 0.5, server.base(), server.caFile());
  g.Boot();
  const int stars = g.game.store().GetStar();

  // The top bar's special-levels button, the imagination tab, the first cell.
  auto centre = [](auto* c) { return find_test::FindGame::Centre(eng::RectOf(c->gameObject())); };
  g.game.Tap(centre(TopCanvasManager::Instance->speciaPlay_button.get()));
  g.h().Step(2);
  ASSERT_TRUE(SpeciaPanel::Instance && SpeciaPanel::Instance->shown());
  g.game.Tap(centre(SpeciaPanel::Instance->imaginationToggle.get()));
  g.h().Step();
  g.game.Tap(centre(SpeciaPanel::Instance->imaginationCellItems[0].get()));
  ASSERT_TRUE(g.WaitBuilt(5000)) << "imagination 0 did not arrive";
  g.h().Advance(GameImaginationController::kStartDelay + 0.1);
  GameImaginationController& hud = ImaginationGame::hud();
  ASSERT_EQ(hud.topScrapListObj.size(), 3u);
  const eng::Vec2 middle =
      ImaginationGame::ScreenOfWorld(ImaginationGame::LevelCamera()->transform()->position());

  // The ghost on the far left of the wall shows only in the lens: a tap on it finds nothing.
  g.Pan(middle, {500, 0});
  g.TapWorld(WorldOf("youling"));
  EXPECT_FALSE(ImaginationGame::Item("youling")->found());
  g.DragWorld(ImaginationGame::Lens()->transform()->position(), WorldOf("youling"));
  g.TapWorld(WorldOf("youling"));
  EXPECT_TRUE(ImaginationGame::Item("youling")->found());

  // The cupboard on the right opens on the cat.
  g.Pan(middle, {-900, 0});
  g.TapItem("guizi1_guan");
  EXPECT_TRUE(g.Shown("guizi1_kai") && g.Shown("xiaomao"));
  g.TapItem("xiaomao");
  EXPECT_TRUE(ImaginationGame::Item("xiaomao")->found());

  // The key onto the chest's lock: the chest opens on the gem.
  g.Pan(middle, {450, 0});
  g.DragWorld(WorldOf("yaoshi2"), WorldOf("suo2"));
  EXPECT_FALSE(g.Shown("suo2"));
  EXPECT_TRUE(g.Shown("xiangzi2_kai") && g.Shown("baoshi"));
  g.TapItem("baoshi");
  EXPECT_TRUE(hud.IsGameFinish);
  ASSERT_TRUE(g.h().StepUntil([&] { return g.game.results().IsShown(); }, 600));
  EXPECT_TRUE(g.game.results().winPanel->activeSelf());
  EXPECT_EQ(g.Landed(),
            (std::vector<std::string>{"调皮的小幽灵", "躲在柜子里的小猫", "箱子里的宝石"}));

  // What was kept and told.
  EXPECT_EQ(g.game.env.prefs().GetString("Imagination0"), "finish");
  EXPECT_GT(g.game.store().GetStar(), stars);
  std::vector<std::string> road = g.game.Road({"enter_level", "Succeed_Times_Level", "Fail_Level"});
  ASSERT_EQ(road.size(), 2u);
  EXPECT_EQ(road[0], R"(enter_level {"level_name":"imagination_0"})");
  EXPECT_EQ(road[1].rfind(R"(Succeed_Times_Level {"level_name":"Imagination0","Time":)", 0), 0u)
      << road[1];
  std::vector<std::string> tasks = TaskManager::Instance->calls.Lines();
  EXPECT_NE(std::find(tasks.begin(), tasks.end(), "TriggerTask Level_Special1 1"), tasks.end());
  server.Stop();
  std::ifstream in(requests);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("GET /resource/Hollowcase/AssetBundle-Android/Imagination/imagination0 200"),
            std::string::npos)
      << all;
}

}  // namespace
