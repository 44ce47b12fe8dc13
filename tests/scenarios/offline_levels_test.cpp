// A player on a train: levels fetched from the loopback resource server once keep opening when
// the server becomes slow and then unreachable; a level never fetched shows the notice and costs
// nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/web_client.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::FindGame;
using find_test::ResourceServer;

// Asks the server to treat every later request under `path` as `kind` (its run-time fault rules).
bool SetFault(const ResourceServer& server, const std::string& path, const std::string& kind) {
  eng::WebClient web(server.caFile());
  const std::string rule = "path=" + path + "&kind=" + kind;
  auto answer =
      web.Post(server.base() + "__fault?" + rule, rule, "application/x-www-form-urlencoded");
  for (int i = 0; i < 500 && !answer->done(); ++i) {
    web.Wait(20);
    web.Poll();
  }
  EXPECT_TRUE(answer->ok()) << eng::ToString(answer->outcome()) << " " << answer->status() << " "
                            << answer->error() << " " << answer->text();
  return answer->ok();
}

struct ShortWait {
  // The level gives up on the server after half a second when a kept copy is there.
  ShortWait() { ::setenv("MOSSGATE_PACKAGE_WAIT_SECONDS", "0.5", 1); }
  ~ShortWait() { ::unsetenv("MOSSGATE_PACKAGE_WAIT_SECONDS"); }
};

// "Progress:" lines in the game's log file so far.
int ProgressLines(FindGame& game) {
  std::ifstream in(game.env.File("mossgate.log"));
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind("Progress:[", 0) == 0;
  return n;
}

void Leave(FindGame& game) {
  TopUIController::instance->Back();
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
}

TEST(OfflineLevels, KeptLevelsOpenWhenTheServerIsSlowOrGone) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  ShortWait wait;
  ResourceServer server;
  ASSERT_TRUE(server.up());
  FindGame game(1, 0, server.base(), server.caFile());
  game.Boot();
  GameDataManager& store = game.store();
  store.mossgateData.levelProgress = 2;

  ASSERT_TRUE(game.EnterFromTheHome(1));
  ASSERT_TRUE(game.WaitPlayable(3000)) << "level 1 did not arrive";
  game.h().Step(3);
  Leave(game);

  // The server now answers after a minute, longer than anyone waits: the kept copy opens.
  ASSERT_TRUE(SetFault(server, "/resource/", "latency:60000"));
  const int progressBefore = ProgressLines(game);
  ASSERT_TRUE(game.EnterFromTheHome(1));
  ASSERT_TRUE(game.WaitPlayable(3000)) << "the kept copy was not used";
  // Hundreds of frames waited at 0 %: the log says so once, not once a frame.
  EXPECT_EQ(ProgressLines(game) - progressBefore, 1);
  EXPECT_EQ(GameViewController::Instance->Pieces().size(),
            TopUIController::instance->topScrapListObj.size() + 1);
  Leave(game);

  // Gone altogether.
  server.Stop();
  const int stamina = store.GetPhysicalPower();
  ASSERT_TRUE(game.EnterFromTheHome(1));
  ASSERT_TRUE(game.WaitPlayable(3000)) << "the kept copy was not used";
  EXPECT_FALSE(GameViewController::Instance->Pieces().empty());
  EXPECT_EQ(store.GetPhysicalPower(), stamina - 5);
  Leave(game);

  // A level never fetched cannot be played offline: the notice, and the stamina back.
  ASSERT_TRUE(game.EnterFromTheHome(2));
  ASSERT_TRUE(game.WaitFailed(3000));
  game.h().Advance(1);
  EXPECT_TRUE(game.PromptShows(ItemType::None));
  EXPECT_EQ(store.GetPhysicalPower(), stamina - 5);
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
  EXPECT_EQ(saved["strength"], stamina - 5);
}

}  // namespace
