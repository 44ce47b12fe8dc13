// The lucky wheel and the online-time reward on the real program, driven as a player would:
// through the top bar's fold-out, with the automation driver's dumps and the save files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/game/player/game_test_env.h"

// Named: the folder's tests compile together, and the others have helpers of the same names.
namespace daily_scenario {

namespace fs = std::filesystem;
using Json = nlohmann::json;
const std::string kGame = std::string(MOSSGATE_BINARY_DIR) + "/game/mossgate";
const std::string kSeed = std::string(MOSSGATE_BINARY_DIR) + "/tools/seed/seed";
// The same object path serves twice: the script taps below it, and Find looks it up in the dumped
// tree.
const std::string kWheel = "/PanelCanvas/TurnplatePanel/PanelUi";
const std::string kOnline = "/PanelCanvas/OnlineRewardPanel/PanelUi";

// Runs the command through the shell and returns what it printed to standard output; standard
// error is dropped. If the pipe cannot be opened, status is left untouched, which is why callers
// start it at -1. A program that did not exit normally, such as one killed by a signal, also gives
// -1, so comparing with 0 covers these cases.
std::string RunProgram(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // Waits for the program to end, so the files it wrote can be read as soon as this function
  // returns.
  const int st = pclose(p);
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

// The answers of the driver's "<command> -" lines, in order.
std::vector<Json> Answers(const std::string& out, const std::string& command) {
  std::vector<Json> found;
  std::istringstream lines(out);
  std::string line;
  // The trailing space keeps a longer command with the same beginning from matching. For "dump"
  // the head is "ok dump ", and whatever follows its eight characters is parsed as JSON.
  const std::string head = "ok " + command + " ";
  while (std::getline(lines, line))
    if (line.rfind(head, 0) == 0) found.push_back(Json::parse(line.substr(head.size())));
  return found;
}

// Searches depth first and returns the first node whose path matches exactly, or null. The result
// points into the tree passed in, so that tree has to outlive it; the tests keep their dumps in a
// local vector for this.
const Json* Find(const Json& node, const std::string& path) {
  if (node.is_object() && node.value("path", "") == path) return &node;
  for (const char* key : {"scenes", "roots", "children"})
    if (node.contains(key))
      for (const Json& child : node[key])
        if (const Json* hit = Find(child, path)) return hit;
  return nullptr;
}

// A file that cannot be opened gives a null value, while one that opens with malformed content
// makes the parse throw.
Json File(const std::string& path) {
  std::ifstream in(path);
  return in ? Json::parse(in) : Json();
}

class DailyRewards : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running, but TearDown still runs, with dir empty.
    if (!fs::exists(kGame) || !fs::exists(kSeed)) GTEST_SKIP() << "the game is not built";
    dir = game_test::MakeTempDir("daily");
    int status = -1;
    const std::string out =
        RunProgram(kSeed + " --data-dir " + dir + " --at 2026-03-01T09:00:00+08:00", &status);
    ASSERT_EQ(status, 0) << out;
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Plays one session on the test's data directory and returns the program's output. The fixed
  // seed makes the session's random draws repeatable, and clock sets the time the game starts at.
  // Saves stay in dir, so a test can read them before and after.
  std::string Play(const std::string& clock, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the game starts.
    std::ofstream(dir + "/run.txt") << script;
    int status = -1;
    std::string out = RunProgram(kGame + " --seed 1 --headless --data-dir " + dir + " --clock " +
                                     clock + " --script " + dir + "/run.txt",
                                 &status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  std::string dir;
};

TEST_F(DailyRewards, TheFreeSpinPaysTheSlotTheHighlightShows) {
  const Json before = File(dir + "/mossgateData");
  const std::string out = Play("2026-03-01T09:30:00+08:00",
                               "wait 3\n"
                               "tap /MainCanvas/TopCanvas/RightColumn/PullOpen\n"
                               "tap /MainCanvas/TopCanvas/RightColumn/Turnplate\n"
                               "wait 1\n"
                               "tap " +
                                   kWheel +
                                   "/FreeSpin\n"
                                   "wait 8\n"
                                   "dump -\n"
                                   "quit\n");
  const std::vector<Json> dumps = Answers(out, "dump");
  ASSERT_EQ(dumps.size(), 1u) << out;
  // The one slot in the highlight's colour.
  int lit = -1, litCount = 0;
  // White means unlit. Counting the coloured slots, not stopping at the first, lets the assertion
  // below reject both no highlight and several; it also ensures that lit is no longer -1 when it
  // becomes an array index.
  for (int i = 0; i < 8; ++i) {
    const Json* slot = Find(dumps[0], kWheel + "/Ring/Slot" + std::to_string(i));
    ASSERT_TRUE(slot) << i;
    if (slot->value("color", "") != "#FFFFFFFF") {
      lit = i;
      ++litCount;
    }
  }
  ASSERT_EQ(litCount, 1);
  const Json* free = Find(dumps[0], kWheel + "/FreeSpin");
  ASSERT_TRUE(free);
  EXPECT_EQ((*free)["interactable"], false);

  // The save on disk grew by exactly what the lit slot's entry pays.
  const Json sectors =
      File(std::string(MOSSGATE_SOURCE_DIR) + "/content/Config/TurnplateDatas.json");
  // Slot number and entry number are the same: if Slot3 is lit, entry 3 of the config says what
  // must have been paid.
  const Json& line = sectors[static_cast<size_t>(lit)]["item"][0];
  // The order matters, because itemType is used as an index into this list.
  const char* fields[] = {"star", "strength", "tipProps", "gemstone", "heart"};
  const int kind = line["reaward"]["itemType"];
  const Json after = File(dir + "/mossgateData");
  // All five balances are compared, so a payment into the wrong one fails too. With itemType 0 and
  // quantity 5, star would have to grow by 5 and the other four by 0.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(after[fields[k]].get<int>() - before[fields[k]].get<int>(),
              k == kind ? line["quantity"].get<int>() : 0)
        << fields[k] << " for " << sectors[static_cast<size_t>(lit)]["name"];
  EXPECT_EQ(after["turnplate"], 0);
  EXPECT_EQ(after["turnplateSpin"], -1);
  EXPECT_EQ(File(dir + "/dailyRefreshData")["freeTurnplate"], true);
}

TEST_F(DailyRewards, AStageWaitedOutWithThePanelOpenIsCollected) {
  // Earlier today the player played all but 10 seconds of the first five-minute stage.
  Json prefs = File(dir + "/preferences.json");
  // The preference holds its record as a string, so the inner object is dumped to text before it
  // is stored.
  prefs["values"]["OnlineRewardCountDown"] = Json{
      {"name", "OnlineRewardCountDown"},
      {"timeSpan", "00:00:10"},
      {"endTime",
       "0001-01-01T00:00:00.0000000+00:00"}}.dump();
  std::ofstream(dir + "/preferences.json") << prefs.dump();
  // Read before the session, so the final check measures the gain whatever balance the seed gave.
  const int stars = File(dir + "/mossgateData")["star"];

  // The waits straddle the 10 seconds left: 4 + 1 = 5 seconds before the first dump, when the
  // stage must still be running, and 5 + 8 = 13 before the tap on Get.
  const std::string out = Play("2026-03-01T15:00:00+08:00",
                               "wait 4\n"
                               "tap /MainCanvas/TopCanvas/RightColumn/PullOpen\n"
                               "tap /MainCanvas/TopCanvas/RightColumn/OnlineReward\n"
                               "wait 1\n"
                               "dump -\n"
                               "wait 8\n"
                               "tap " +
                                   kOnline +
                                   "/Stages/Stage0/Get\n"
                                   "wait 1\n"
                                   "clock advance 2h\n"
                                   "wait 4\n"
                                   "dump -\n"
                                   "quit\n");
  const std::vector<Json> dumps = Answers(out, "dump");
  ASSERT_EQ(dumps.size(), 2u) << out;
  const Json* running = Find(dumps[0], kOnline + "/Stages/Stage0/UnGet");
  ASSERT_TRUE(running);
  EXPECT_EQ((*running)["active"], true);
  const Json* received = Find(dumps[1], kOnline + "/Stages/Stage0/AlreadyReceived");
  ASSERT_TRUE(received);
  EXPECT_EQ((*received)["active"], true);
  // Two hours on the clock are not ten minutes of play: the second stage still runs.
  const Json* second = Find(dumps[1], kOnline + "/Stages/Stage1/UnGet");
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["active"], true);

  const Json day = File(dir + "/dailyRefreshData");
  EXPECT_EQ(day["onlineReward"], 1);
  EXPECT_EQ(day["get"], 1);
  EXPECT_EQ(File(dir + "/mossgateData")["star"], stars + 5);
}

// A new day's tasks are drawn at start-up. Each launch draws its own (a player does not get the
// same five tasks every day), and the seed a launch logs replays its draw.
TEST_F(DailyRewards, EachLaunchDrawsItsOwnTasksAndItsSeedReplaysThem) {
  // Each launch plays on its own copy of the seeded directory, so all start from the same save and
  // differ only in their flags. The copy lies beside dir, not inside it, so the recursive copy
  // does not include itself. The clock is set to the day after the seed's.
  auto launch = [&](const std::string& name, const std::string& flags, std::string* log) {
    const std::string copy = dir + "-" + name;
    fs::remove_all(copy);
    fs::copy(dir, copy, fs::copy_options::recursive);
    std::ofstream(copy + "/run.txt") << "wait 3\nquit\n";
    int status = -1;
    const std::string out = RunProgram(kGame + " --headless --data-dir " + copy +
                                           " --clock 2026-03-02T09:30:00+08:00 " + flags +
                                           " --script " + copy + "/run.txt",
                                       &status);
    EXPECT_EQ(status, 0) << out;
    std::vector<std::string> tasks;
    const Json day = File(copy + "/dailyRefreshData");
    for (const Json& t : day["saveTaskDatas"]) tasks.push_back(t["taskName"]);
    if (log) {
      std::ifstream in(copy + "/mossgate.log");
      *log = std::string(std::istreambuf_iterator<char>(in), {});
    }
    // TearDown removes only dir, so the copy goes here, once its tasks and log have been read.
    fs::remove_all(copy);
    return tasks;
  };
  std::string log;
  const std::vector<std::string> first = launch("a", "", &log);
  // Empty lists would compare equal and let the replay check at the end pass without proving
  // anything.
  ASSERT_FALSE(first.empty());
  std::vector<std::vector<std::string>> others;
  for (const char* name : {"b", "c", "d"}) others.push_back(launch(name, "", nullptr));
  // One different draw is enough, since two launches may draw the same tasks by chance; the test
  // fails only if all four agree, order included.
  EXPECT_TRUE(std::any_of(others.begin(), others.end(), [&](auto& t) { return t != first; }))
      << "four launches drew the same day";
  const std::regex seedLine("Random seed ([0-9]+)");
  std::smatch seed;
  ASSERT_TRUE(std::regex_search(log, seed, seedLine)) << log;
  // The match refers to characters inside log, so log must stay unchanged until the number is
  // taken; this launch therefore passes null for it.
  EXPECT_EQ(launch("e", "--seed " + seed[1].str(), nullptr), first);
}

}  // namespace daily_scenario
