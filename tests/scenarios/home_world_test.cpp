// The café on the real program: a new player finds the counter hall open and the dining room's
// sign with its price; a player who bought the dining room finds its furniture lit; starting
// again rebuilds the same café without touching the save.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/scenarios/run_program.h"

namespace {

namespace fs = std::filesystem;
// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using WorldJson = nlohmann::json;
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
  WorldJson Start() {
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
      if (line.rfind("ok livestate ", 0) == 0) return WorldJson::parse(line.substr(13))["home"];
    ADD_FAILURE() << "no live state in:\n" << out;
    return nullptr;
  }
  static WorldJson Area(const WorldJson& home, int number) {
    for (auto& a : home["areas"])
      if (a["area"] == number) return a;
    return nullptr;
  }
  static std::vector<WorldJson> SlotsOf(const WorldJson& home, int area) {
    std::vector<WorldJson> out;
    for (auto& s : home["slots"])
      if (s["area"] == area) out.push_back(s);
    return out;
  }
  std::string dir;
};

TEST_F(HomeWorld, ANewPlayerSeesTheHallOpenAndTheDiningRoomsPrice) {
  Seed("");
  WorldJson home = Start();
  ASSERT_TRUE(home.is_object());
  EXPECT_EQ(home["areaLevel"], 1);
  EXPECT_EQ(Area(home, 1)["unlocked"], true);
  EXPECT_EQ(Area(home, 2)["marker"], true);
  EXPECT_EQ(Area(home, 2)["markerText"], "x10");
  EXPECT_EQ(Area(home, 3)["marker"], false);
  ASSERT_FALSE(SlotsOf(home, 2).empty());
  for (const WorldJson& s : SlotsOf(home, 2)) EXPECT_EQ(s["tint"], "grey") << s.dump();
}

TEST_F(HomeWorld, TheBoughtDiningRoomIsLitAndARestartRewritesNothing) {
  Seed("--areas 2");
  WorldJson first = Start();
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["areaLevel"], 2);
  EXPECT_EQ(Area(first, 2)["marker"], false);
  EXPECT_EQ(Area(first, 3)["marker"], true);
  for (const WorldJson& s : SlotsOf(first, 2)) EXPECT_EQ(s["tint"], "white") << s.dump();
  for (const WorldJson& s : SlotsOf(first, 3)) EXPECT_EQ(s["tint"], "grey") << s.dump();

  const std::string save = dir + "/mossgateData";
  const std::string bytes = ReadFile(save);
  const auto written = fs::last_write_time(save);
  WorldJson again = Start();
  EXPECT_EQ(again, first);
  EXPECT_EQ(fs::last_write_time(save), written) << "the restart wrote the save";
  EXPECT_EQ(ReadFile(save), bytes);
}

// A player with stars and diamonds grows the café the way the screen offers it: buys the dining
// room at its sign, a dining table by a long press, swaps it for the walnut one with diamonds,
// pages through the hall painting's nine pieces, pans and pinches, and is taken to points of
// interest twenty times; the next start shows the same café.
TEST_F(HomeWorld, GrowingTheCafeWithStarsAndDiamondsSurvivesARestart) {
  Seed("--stars 100 --diamonds 100 --furnish yes");
  std::ostringstream script;
  script << "frames 300\n"
         << "tap /CreateHomeScence/Area_Dining/areaSprite\nwait 0.7\nlivestate homeView\n"
         << "tap /PanelCanvas/UnlockRoomPanel/PanelUi/UnlockButton\nwait 1\n"
         << "screenshot " << dir << "/dining_bought.png\n"
         << "longpress /CreateHomeScence/Dining_A_Table 1\nwait 0.7\nlivestate homeView\n"
         << "tap /PanelCanvas/UnlockItemUIPanel/PanelUi/UnlockButton\nwait 1\n"
         << "longpress /CreateHomeScence/Dining_A_Table 1\nwait 0.7\n"
         << "tap /PanelCanvas/ReplacePanel/PanelUi/View/Rows/Dining_A_Table_walnut\nwait 0.7\n"
         << "tap /PanelCanvas/UnlockItemUIPanel/PanelUi/BuyButton\nwait 1.2\n"
         << "longpress /CreateHomeScence/Hall_Painting 1\nwait 0.7\n";
  for (int i = 0; i < 3; ++i) script << "tap /PanelCanvas/ReplacePanel/PanelUi/Next\nwait 0.4\n";
  script << "livestate homeView\ntap /PanelCanvas/ReplacePanel/PanelUi/Close\nwait 0.7\n"
         << "pinch 135 240 4 0.5\nwait 1\ndrag 30 100 250 400 0.5\nwait 3\nlivestate homeView\n";
  for (int i = 0; i < 20; ++i)
    script << "homefocus " << (i % 3 - 1) << " " << (i % 5 - 2) << "\nwait 1.05\n";
  script << "livestate homeView\nlivestate home\nquit\n";
  std::ofstream(dir + "/grow.txt") << script.str();
  int status = -1;
  const std::string out =
      RunProgram(kGame + " --headless --size 270x480 --data-dir " + dir + " --clock " +
                     kLaterThatDay + " --script " + dir + "/grow.txt",
                 &status);
  ASSERT_EQ(status, 0) << out;
  std::vector<WorldJson> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ok livestate ", 0) == 0) states.push_back(WorldJson::parse(line.substr(13)));
  ASSERT_EQ(states.size(), 6u) << out;

  EXPECT_EQ(states[0]["homeView"]["panels"]["unlockRoom"]["open"], true);
  EXPECT_EQ(states[1]["homeView"]["panels"]["unlockItem"]["slot"], "Dining_A_Table");
  const WorldJson paged = states[2]["homeView"]["panels"]["replace"];
  EXPECT_EQ(paged["slot"], "Hall_Painting");
  EXPECT_EQ(paged["page"], "3/3") << "the last page stays the last";
  EXPECT_EQ(paged["rows"].size(), 9u);

  // Pinched in and panned: the view moved off the middle of the café and stays inside it, also
  // after the focus moves, which leave the camera's depth alone.
  for (int at : {3, 4}) {
    SCOPED_TRACE(at == 3 ? "after the pan" : "after the focus moves");
    const WorldJson cam = states[at]["homeView"]["camera"];
    const float size = cam["size"], aspect = cam["aspect"], x = cam["x"], y = cam["y"];
    const WorldJson b = cam["bounds"];
    EXPECT_LT(size, 9.5f);
    EXPECT_GE(x - size * aspect, b[0].get<float>() - 0.01f);
    EXPECT_LE(x + size * aspect, b[0].get<float>() + b[2].get<float>() + 0.01f);
    EXPECT_GE(y - size, b[1].get<float>() - 0.01f);
    EXPECT_LE(y + size, b[1].get<float>() + b[3].get<float>() + 0.01f);
    EXPECT_EQ(cam["z"], -10);
  }
  EXPECT_GT(std::abs(states[3]["homeView"]["camera"]["x"].get<float>()), 0.1f);
  EXPECT_NEAR(states[4]["homeView"]["camera"]["size"].get<float>(), 5, 0.1f);

  const WorldJson home = states[5]["home"];
  EXPECT_EQ(home["areaLevel"], 2);
  std::string table;
  for (const WorldJson& s : home["slots"])
    if (s["name"] == "Dining_A_Table") table = s["item"];
  EXPECT_EQ(table, "Dining_A_Table_walnut");
  EXPECT_EQ(game_test::SdkEvents(dir, {"UnlockFurniture", "replacementfurniture"}),
            (std::vector<std::string>{"UnlockFurniture {\"furnitureSlot_id\":\"Dining_A_Table\"}",
                                      "replacementfurniture {\"furniture_id\":\"胡桃木餐桌\"}"}));
  const WorldJson save = WorldJson::parse(ReadFile(dir + "/mossgateData"));
  EXPECT_EQ(save["star"], 100 - 10 - 2);
  EXPECT_EQ(save["gemstone"], 100 - 10);

  EXPECT_EQ(Start(), home) << "the next start shows another café";
}

}  // namespace
