/*
 * Runs the dumpstate command through the automation driver after setting one known value in each
 * data source, then checks that value in the dumped JSON and that the file form of the command
 * writes a file.
 */
#include "game/player/player_state_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "game/player/game_data.h"
#include "tests/game/player/game_test_env.h"

namespace {

TEST(PlayerStateDump, TheDriverDumpsBothRecordsAndThePreferences) {
  game_test::GameTestEnv env;
  auto* driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
  GameDataManager* store = game_test::MakeStore();
  store->SetStar(7, DataSource::None);
  env.prefs().SetInt("Music_on", 0);
  env.prefs().SetString("Look3", "finish");
  GameData::Instance().SetInt("level", 4);
  RegisterPlayerStateCommand();

  // The "-" form is checked through its reply, the path form through the file it leaves.
  std::string reply;
  driver->Enqueue("dumpstate -", [&](const std::string& line) { reply = line; });
  driver->Enqueue("dumpstate " + env.File("state.json"), [](const std::string&) {});
  ASSERT_TRUE(env.h().StepUntil([&] { return driver->idle(); }, 20));
  ASSERT_EQ(reply.rfind("ok dumpstate ", 0), 0u) << reply;
  // "ok dumpstate " is 13 characters long, so the JSON starts at index 13.
  auto state = nlohmann::json::parse(reply.substr(13));
  EXPECT_EQ(state["mossgateData"]["star"], 7);
  // The date is joined without zero padding: 2026, 1 and 5 give "202615".
  EXPECT_EQ(state["dailyRefreshData"]["timeData"], "202615");
  EXPECT_EQ(state["preferences"]["Music_on"], 0);
  EXPECT_EQ(state["preferences"]["Look3"], "finish");
  EXPECT_TRUE(state["preferences"].contains("GameData"));
  EXPECT_EQ(state["gameData"]["ints"]["level"], 4);
  EXPECT_TRUE(std::filesystem::exists(env.File("state.json")));
  EXPECT_EQ(driver->failures(), 0);
}

}  // namespace
