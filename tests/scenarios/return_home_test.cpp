// The real game, headless, from the loopback resource server: a puzzle level left by its home
// button (the whole-scene return path to the main scene) lands on the one home the game has,
// not on the start cover of a second main scene laid over the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/game/player/game_test_env.h"
#include "tests/scenarios/find_devserver.h"
#include "tests/scenarios/run_program.h"

namespace {

// Every object of the dump below `node` (itself included) whose name is `name`.
void CollectNamed(const nlohmann::json& node, const std::string& name,
                  std::vector<const nlohmann::json*>& out) {
  if (node.value("name", "") == name) out.push_back(&node);
  if (auto it = node.find("children"); it != node.end())
    for (const auto& child : *it) CollectNamed(child, name, out);
}

TEST(ReturnHome, LeavingAPuzzleByItsHomeButtonLandsOnTheOneHome) {
  if (!find_test::ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  find_test::ResourceServer server;
  ASSERT_TRUE(server.up());
  const std::string dir = game_test::MakeTempDir("return-home");
  const std::string clock = "2026-03-01T09:00:00+08:00";
  int status = -1;
  scenario::RunProgram(scenario::kSeed + " --data-dir " + dir + " --at " + clock, &status);
  ASSERT_EQ(status, 0);
  const std::string script = dir + "/run.txt";
  // Puzzle 0 by its developer key, as its cell in the special levels enters it.
  std::ofstream(script) << "wait 3\nkey 0\nwait 4\ntap /PuzzleUI/GameView/Exit\nwait 3\n"
                           "dump -\nquit\n";
  const std::string out =
      scenario::RunProgram("MOSSGATE_DEV_KEYS=1 MOSSGATE_RESOURCE_BASE_URL=" + server.base() +
                               " MOSSGATE_CA_FILE=" + server.caFile() + " " + scenario::kGame +
                               " --headless --size 270x480 --data-dir " + dir + " --clock " +
                               clock + " --script " + script,
                           &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("ok tap"), std::string::npos) << "no home button to tap:\n" << out;

  nlohmann::json dump;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ok dump ", 0) == 0)
      dump = nlohmann::json::parse(line.substr(8), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << out;
  int mainScenes = 0;
  std::vector<const nlohmann::json*> homes, covers;
  for (const auto& scene : dump["scenes"]) {
    const std::string name = scene.value("scene", "");
    EXPECT_NE(name, "puzzlescene");
    mainScenes += name == "mainscene";
    for (const auto& root : scene["roots"]) {
      CollectNamed(root, "MainCanvas", homes);
      CollectNamed(root, "GameLoadPanel", covers);
    }
  }
  EXPECT_EQ(mainScenes, 1);
  ASSERT_EQ(homes.size(), 1u);
  EXPECT_TRUE((*homes[0])["visible"].get<bool>());
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_FALSE((*covers[0])["visible"].get<bool>()) << "a start cover is over the home";
  std::filesystem::remove_all(dir);
}

}  // namespace
