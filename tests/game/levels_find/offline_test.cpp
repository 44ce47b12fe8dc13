// Levels that have been played keep working without the resource server: the package is kept in
// the data folder, checked before it is used, and fetched again when the kept copy is damaged.
// A level never downloaded still shows the failure notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

namespace fs = std::filesystem;

// The package file the game keeps for level `n`, from the cache's index on disk; empty if none.
std::string KeptFile(FindGame& game, int n) {
  std::ifstream in(game.env.File("packages/index.json"));
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  std::string url = "file://" + game.packages.dir + std::to_string(n);
  if (index.is_discarded() || !index["packages"].contains(url)) return {};
  return game.env.File("packages/" + index["packages"][url]["file"].get<std::string>());
}

void Leave(FindGame& game) {
  TopUIController::instance->Back();
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
}

// Steps past the first frames of the level, when the package is written to the cache.
bool PlayFromTheHome(FindGame& game, int level) {
  if (!game.EnterFromTheHome(level) || !game.WaitPlayable()) return false;
  game.h().Step(3);
  return true;
}

TEST(FindOffline, APlayedLevelOpensFromItsKeptCopyWhenTheServerHasNone) {
  FindGame game;
  const std::vector<uint8_t> package = Package(1, FourItems());
  game.packages.Put(1, package);
  game.Boot();
  ASSERT_TRUE(PlayFromTheHome(game, 1));
  const std::string kept = KeptFile(game, 1);
  ASSERT_FALSE(kept.empty());
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), package);
  Leave(game);

  // The server loses the package (or cannot be reached): the level still opens, fully.
  fs::remove(game.packages.dir + "1");
  const int stamina = game.store().GetPhysicalPower();
  ASSERT_TRUE(PlayFromTheHome(game, 1));
  EXPECT_EQ(GameViewController::Instance->Pieces().size(), 5u);
  EXPECT_EQ(TopUIController::instance->topScrapListObj.size(), 4u);
  EXPECT_FALSE(game.PromptShows(ItemType::None));
  EXPECT_EQ(game.store().GetPhysicalPower(), stamina - 5);
  game.TapPiece("cup");
  EXPECT_TRUE(FindGame::Piece("cup")->isCompleted);
}

TEST(FindOffline, ADamagedKeptCopyIsDroppedAndFetchedAgain) {
  FindGame game;
  game.packages.Put(1, Package(1, FourItems()));
  game.Boot();
  ASSERT_TRUE(PlayFromTheHome(game, 1));
  Leave(game);
  const std::string kept = KeptFile(game, 1);
  ASSERT_FALSE(kept.empty());
  {
    std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x5a');
  }

  // Offline, the damaged copy is not opened: the notice, and the stamina back.
  fs::rename(game.packages.dir + "1", game.packages.dir + "1.away");
  const int stamina = game.store().GetPhysicalPower();
  ASSERT_TRUE(game.EnterFromTheHome(1));
  ASSERT_TRUE(game.WaitFailed());
  game.h().Advance(1);
  EXPECT_TRUE(game.PromptShows(ItemType::None));
  EXPECT_TRUE(GameViewController::Instance->Pieces().empty());
  EXPECT_EQ(game.store().GetPhysicalPower(), stamina);
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(KeptFile(game, 1), "");
  game.Press(game.panels().iaa_panel->okButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);

  // Back online, the level is fetched and kept again.
  fs::rename(game.packages.dir + "1.away", game.packages.dir + "1");
  ASSERT_TRUE(game.OpenAndPlay(1));
  game.h().Step(3);
  EXPECT_EQ(GameViewController::Instance->Pieces().size(), 5u);
  EXPECT_TRUE(fs::exists(KeptFile(game, 1)));
}

}  // namespace
