// A save that cannot be written (a full disk): the player is told at once, the game keeps trying,
// and the newest state reaches the file as soon as writing works again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/player/save_and_load_manager.h"
#include "game/startup/startup_notice_panel.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/game/text_table.h"

namespace {

using find_test::FindGame;

// Writing fails from now on: the spare file every save goes through cannot be opened (as on a
// full disk, the old file stays whole).
void BreakSaving(FindGame& game) {
  std::filesystem::remove(game.env.File("mossgateData.next"));
  std::filesystem::create_directory(game.env.File("mossgateData.next"));
}

StartupNoticePanel* NoticePanel(FindGame& game) {
  std::vector<eng::Scene*> scenes = game.env.app().scenes().loadedScenes();
  scenes.push_back(game.env.app().scenes().dontDestroyScene());
  for (eng::Scene* scene : scenes)
    for (eng::GameObject* root : scene->GetRootGameObjects())
      if (auto* p = root->GetComponentInChildren<StartupNoticePanel>(true)) return p;
  return nullptr;
}

nlohmann::json Saved(FindGame& game) {
  return nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
}

TEST(SaveFailure, ThePlayerIsToldAndTheNewestStateIsWrittenWhenSpaceReturns) {
  FindGame game;
  game.Boot();
  StartupNoticePanel* notice = NoticePanel(game);
  ASSERT_TRUE(notice);
  eng::GameObject* panel = notice->gameObject();
  EXPECT_FALSE(panel->activeSelf());
  GameDataManager& store = game.store();
  const int stars = store.GetStar();

  BreakSaving(game);
  store.SetStar(3, DataSource::None);
  game.h().Step();
  EXPECT_TRUE(panel->activeSelf());
  auto* text = notice->contentText.get();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), testutil::TableText("notice.saveFailed"));
  EXPECT_EQ(Saved(game)["star"], stars);  // the old file is whole

  // More play while the disk is full; retries fail quietly.
  store.SetStar(4, DataSource::None);
  game.h().Advance(SaveAndLoadManager::kRetrySeconds * 3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Saved(game)["star"], stars);

  // Space again: the next retry writes the newest state and the notice goes.
  std::filesystem::remove(game.env.File("mossgateData.next"));
  game.h().Advance(SaveAndLoadManager::kRetrySeconds + 0.5);
  EXPECT_EQ(Saved(game)["star"], stars + 7);
  EXPECT_FALSE(panel->activeSelf());
}

// Full before the game even starts: the saves made while the home is built fail before the
// notice exists, and the notice still comes up with the home.
TEST(SaveFailure, AFailureDuringStartIsShownWithTheHome) {
  FindGame game;
  std::filesystem::create_directory(game.env.File("mossgateData.next"));
  game.Boot();
  StartupNoticePanel* notice = NoticePanel(game);
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  EXPECT_EQ(notice->contentText->text(), testutil::TableText("notice.saveFailed"));
  std::filesystem::remove(game.env.File("mossgateData.next"));
  game.h().Advance(SaveAndLoadManager::kRetrySeconds + 0.5);
  EXPECT_FALSE(notice->gameObject()->activeSelf());
  EXPECT_TRUE(nlohmann::json::accept(std::ifstream(game.env.File("mossgateData"))));
}

// The game ends while the disk is still full: the waiting state is tried once more on the way
// out, and if that works nothing is lost.
TEST(SaveFailure, TheWaitingStateIsWrittenWhenTheGameCloses) {
  FindGame game;
  game.Boot();
  GameDataManager& store = game.store();
  const int stars = store.GetStar();
  BreakSaving(game);
  store.SetStar(5, DataSource::None);
  game.h().Step();
  EXPECT_EQ(Saved(game)["star"], stars);
  std::filesystem::remove(game.env.File("mossgateData.next"));
  game.env.harness.reset();  // the game closes
  EXPECT_EQ(Saved(game)["star"], stars + 5);
}

}  // namespace
