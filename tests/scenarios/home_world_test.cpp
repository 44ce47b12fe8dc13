// The café on the real program: a new player finds the counter hall open and the dining room's
// sign with its price; a player who bought the dining room finds its furniture lit; starting
// again rebuilds the same café without touching the save.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/game/player/game_test_env.h"
#include "tests/scenarios/run_program.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
constexpr const char* kHomeSeededAt = "2026-03-01T09:00:00+08:00";
constexpr const char* kLaterThatDay = "2026-03-01T09:30:00+08:00";

using scenario::kGame;
using scenario::kSeed;
using scenario::RunProgram;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HomeWorld : public ::testing::Test {
 protected:
  void SetUp() override { dir = game_test::MakeTempDir("home"); }
  void TearDown() override { fs::remove_all(dir); }
  void Seed(const std::string& options) {
    int status = -1;
    std::string out = RunProgram(
        kSeed + " --data-dir " + dir + " --at " + kHomeSeededAt + " " + options, &status);
    ASSERT_EQ(status, 0) << out;
  }
  // Starts the game, lets the start-up cover finish, and answers the driver's home section.
  Json Start() {
    std::string script = dir + "/run.txt";
    std::ofstream(script) << "frames 150\nscreenshot " << dir
                          << "/home.png\nlivestate home\nquit\n";
    int status = -1;
    std::string out = RunProgram(kGame + " --headless --size 270x480 --data-dir " + dir +
                                     " --clock " + kLaterThatDay + " --script " + script,
                                 &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(fs::exists(dir + "/home.png"));
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind("ok livestate ", 0) == 0) return Json::parse(line.substr(13))["home"];
    ADD_FAILURE() << "no live state in:\n" << out;
    return nullptr;
  }
  static Json Area(const Json& home, int number) {
    for (auto& a : home["areas"])
      if (a["area"] == number) return a;
    return nullptr;
  }
  static std::vector<Json> SlotsOf(const Json& home, int area) {
    std::vector<Json> out;
    for (auto& s : home["slots"])
      if (s["area"] == area) out.push_back(s);
    return out;
  }
  std::string dir;
};

TEST_F(HomeWorld, ANewPlayerSeesTheHallOpenAndTheDiningRoomsPrice) {
  Seed("");
  Json home = Start();
  ASSERT_TRUE(home.is_object());
  EXPECT_EQ(home["areaLevel"], 1);
  EXPECT_EQ(Area(home, 1)["unlocked"], true);
  EXPECT_EQ(Area(home, 2)["marker"], true);
  EXPECT_EQ(Area(home, 2)["markerText"], "x10");
  EXPECT_EQ(Area(home, 3)["marker"], false);
  ASSERT_FALSE(SlotsOf(home, 2).empty());
  for (const Json& s : SlotsOf(home, 2)) EXPECT_EQ(s["tint"], "grey") << s.dump();
}

TEST_F(HomeWorld, TheBoughtDiningRoomIsLitAndARestartRewritesNothing) {
  Seed("--areas 2");
  Json first = Start();
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["areaLevel"], 2);
  EXPECT_EQ(Area(first, 2)["marker"], false);
  EXPECT_EQ(Area(first, 3)["marker"], true);
  for (const Json& s : SlotsOf(first, 2)) EXPECT_EQ(s["tint"], "white") << s.dump();
  for (const Json& s : SlotsOf(first, 3)) EXPECT_EQ(s["tint"], "grey") << s.dump();

  const std::string save = dir + "/mossgateData";
  const std::string bytes = ReadFile(save);
  const auto written = fs::last_write_time(save);
  Json again = Start();
  EXPECT_EQ(again, first);
  EXPECT_EQ(fs::last_write_time(save), written) << "the restart wrote the save";
  EXPECT_EQ(ReadFile(save), bytes);
}

}  // namespace
