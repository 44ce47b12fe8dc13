// A returning player, seeded by the seed tool, started as the real program with --clock: the
// home comes up with the player's own record, and the stamina refill and the daily reset move
// as they would had that much real time passed. Then, in the running game, the driver's clock
// runs on with the frames and a jump of it counts at the next start, as a real clock's would.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/driver.h"
#include "engine/ui/ui_system.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"
#include "tests/game/player/game_test_env.h"
#include "tests/scenarios/run_program.h"
#include "tests/scenarios/start_boot.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kSeededAt = "2026-03-01T09:00:00+08:00";

using scenario::kGame;
using scenario::kSeed;
using scenario::RunProgram;

// The answer of the first "ok dumpstate" line.
nlohmann::json StateFrom(const std::string& out) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("ok dumpstate ", 0) == 0) return nlohmann::json::parse(line.substr(13));
  return nullptr;
}

class ReturningPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = game_test::MakeTempDir("seeded");
    int status = -1;
    std::string out = RunProgram(
        kSeed + " --data-dir " + dir + " --at " + kSeededAt + " --stamina 20 --stars 57 --level 6",
        &status);
    ASSERT_EQ(status, 0) << out;
    for (const char* file : {"mossgateData", "dailyRefreshData", "preferences.json"})
      ASSERT_TRUE(fs::exists(dir + "/" + file)) << file;
  }
  int Seed(const std::string& options) {
    int status = -1;
    RunProgram(kSeed + " --data-dir " + dir + " " + options, &status);
    return status;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Starts the game on the seeded folder with its clock at `clock`; the player state at home.
  nlohmann::json StartAt(const std::string& clock) {
    std::string script = dir + "/run.txt";
    std::ofstream(script) << "frames 150\ndumpstate -\nquit\n";
    int status = -1;
    std::string out = RunProgram(kGame + " --headless --size 270x480 --data-dir " + dir +
                                     " --clock " + clock + " --script " + script,
                                 &status);
    EXPECT_EQ(status, 0) << out;
    return StateFrom(out);
  }
  std::string dir;
};

TEST_F(ReturningPlayer, StartsAtTheHomeAndTheClockSwitchMovesTheTimers) {
  struct Case {
    const char* clock;
    int stamina;  // 30 less the whole minutes left on the refill
    const char* day;
    int signInDays;
  };
  const Case cases[] = {
      {"2026-03-01T09:03:30+08:00", 24, "202631", 1},  // 6½ minutes left count as 6
      {"2026-03-01T01:09:00Z", 29, "202631", 1},       // the same instant written in UTC
      {"2026-03-01T09:10:00+08:00", 30, "202631", 1},  // the refill has ended
      {"2026-03-02T08:00:00+08:00", 30, "202632", 2},  // the next morning: the daily reset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    nlohmann::json state = StartAt(c.clock);
    ASSERT_TRUE(state.is_object());
    const nlohmann::json& home = state["mossgateData"];
    ASSERT_TRUE(home.is_object()) << "the home never came up";
    EXPECT_EQ(home["strength"], c.stamina);
    EXPECT_EQ(home["star"], 57);  // the player's own count, no second set of first-start items
    EXPECT_EQ(home["levelProgress"], 6);
    EXPECT_EQ(home["singinDays"], c.signInDays);
    EXPECT_EQ(state["dailyRefreshData"]["timeData"], c.day);
    EXPECT_EQ(state["preferences"]["Adult"], 1);  // passed the real-name gate before
    // Each case starts from the seeded record again.
    fs::remove_all(dir);
    SetUp();
  }
  int status = -1;
  RunProgram(kGame + " --headless --data-dir " + dir + " --clock 2026-03-01T09:00:00 --frames 1",
             &status);
  EXPECT_EQ(status, 1);  // a time without its offset is refused
}

TEST_F(ReturningPlayer, TheSeedChangesAnExistingPlayerOnlyWhenAskedTo) {
  auto saved = [&] {
    std::ifstream in(dir + "/mossgateData");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = saved();
  EXPECT_EQ(Seed("--stars 1"), 1);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(Seed("--stars 3 --update yes"), 0);
  EXPECT_EQ(StartAt("2026-03-01T09:01:00+08:00")["mossgateData"]["star"], 3);
  for (const char* bad : {"--stars -2", "--level 0", "--at tomorrow", "--colour red", "--stars"})
    EXPECT_EQ(Seed(std::string(bad) + " --update yes"), 2) << bad;
}

TEST(GameClock, RunsOnWithTheFramesAndAJumpCountsAtTheNextStart) {
  using game_test::At;
  game_test::GameTestEnv env(At(2026, 3, 1, 9));
  env.harness.reset();  // the folder is free for the seed
  PlayerSeed seed;
  seed.dataDir = env.dataDir;
  seed.at = At(2026, 3, 1, 9);
  seed.stamina = 20;
  std::string error;
  ASSERT_TRUE(SeedReturningPlayer(seed, &error)) << error;

  env.Restart(At(2026, 3, 1, 9, 2));
  auto* driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
  scenario::BootFromStartScene(env.app());
  auto home = [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; };
  ASSERT_TRUE(env.h().StepUntil(home, 600));
  EXPECT_TRUE(env.app().scenes().GetSceneByName(main_scene::kName));
  EXPECT_EQ(GameDataManager::Instance->GetPhysicalPower(), 22);

  std::vector<std::string> answers;
  auto run = [&](const std::string& line) {
    driver->Enqueue(line, [&](const std::string& a) { answers.push_back(a); });
    env.h().StepUntil([&] { return driver->idle(); }, 60 * 200);
    return answers.back();
  };
  run("clock set 2026-03-01T09:02:00+08:00");
  run("wait 121");  // two minutes of play: two refill ticks, and the clock went with them
  EXPECT_EQ(GameDataManager::Instance->GetPhysicalPower(), 24);
  EXPECT_EQ(run("clock").rfind("ok clock 2026-03-01T09:04:0", 0), 0u) << answers.back();
  // A jump of the clock leaves the running timers alone, as a real clock's does; the next start
  // counts it from the stored end of the refill (09:10): at 09:07 and a little, 2 whole minutes
  // are left.
  run("clock advance 3m");
  EXPECT_EQ(GameDataManager::Instance->GetPhysicalPower(), 24);
  const eng::DateTime now = env.app().clock().Now();
  env.Restart(now);
  scenario::BootFromStartScene(env.app());
  ASSERT_TRUE(env.h().StepUntil(home, 600));
  EXPECT_EQ(GameDataManager::Instance->GetPhysicalPower(), 28);
}

}  // namespace
