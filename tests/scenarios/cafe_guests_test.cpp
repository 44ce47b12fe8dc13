// Guests in a furnished café, on the real game: one comes in every ten seconds, walks round the
// furniture on the café's grid to a free chair and sits; nobody can serve yet, so after a minute
// the guest gets up, walks back out and its body returns to the pool. Seen through the driver's
// live NPC state and the save, which the guests never touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/automation/driver.h"
#include "engine/path/path_graphs.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/render_order.h"
#include "engine/world/sprite_renderer.h"
#include "game/events/event_manager.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/home/home_path_graph.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"
#include "tests/game/player/game_test_env.h"
#include "tests/scenarios/start_boot.h"

namespace {

// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using GuestsJson = nlohmann::json;

std::string CafeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CafeGuests, GuestsWalkRoundTheFurnitureToFreeChairsSitAWhileAndLeave) {
  using game_test::At;
  game_test::GameTestEnv env(At(2026, 3, 1, 9));
  env.harness.reset();  // the folder is free for the seed
  PlayerSeed seed;
  seed.dataDir = env.dataDir;
  seed.at = At(2026, 3, 1, 9);
  seed.areas = 5;
  seed.furnish = true;
  std::string error;
  ASSERT_TRUE(SeedReturningPlayer(seed, &error)) << error;

  env.Restart(At(2026, 3, 1, 9, 5));
  auto* driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
  scenario::BootFromStartScene(env.app());
  auto home = [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; };
  ASSERT_TRUE(env.h().StepUntil(home, 600));
  env.h().Step();
  // The guests' own visit: no home event comes (a chat holds its guest in the chair until the
  // player answers it).
  ASSERT_TRUE(EventManager::instance);
  EventManager::instance->eventGenerationRules.clear();
  const std::string save = CafeFile(env.File("mossgateData"));
  ASSERT_FALSE(save.empty());

  std::string answer;
  auto live = [&] {
    driver->Enqueue("livestate npcs", [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 10);
    EXPECT_EQ(answer.rfind("ok livestate ", 0), 0u) << answer;
    return GuestsJson::parse(answer.substr(13))["npcs"];
  };
  GuestsJson first = live();
  ASSERT_TRUE(first.is_object());
  const size_t chairCount = first["chairs"].size();
  EXPECT_GE(chairCount, 10u);  // every chair of the five furnished rooms
  EXPECT_TRUE(first["npcs"].empty());

  eng::GridGraph* grid = eng::PathGraphs::Get()->graph(HomePathGraph::kName);
  ASSERT_TRUE(grid);
  // Every spot a guest sits on, by slot name.
  std::map<std::string, eng::Vec3> seats;
  for (const auto& chair : NPCManager::Instance->ChairContainers)
    seats[chair->gameObject()->name()] = chair->GetPos(PlaceholderType::Chair);

  // 45 seconds, looked at twice a second: guests arrive every ten, a walker always stands on
  // open floor, and a seated one on its chair's seat, holding it.
  int seatedSeen = 0, walkingSeen = 0, offGrid = 0, insideSeen = 0, coveredByChair = 0,
      notSeatedPose = 0, seatedPoseWalking = 0;
  std::set<int> streetOrders;
  std::set<std::string> states;
  for (int look = 0; look < 90; ++look) {
    env.h().Advance(0.5);
    GuestsJson now = live();
    for (const GuestsJson& n : now["npcs"]) {
      states.insert(n["state"].get<std::string>());
      const eng::Vec2 at{n["x"].get<float>(), n["y"].get<float>()};
      // Out on the street a guest draws over everything; past the door it sorts by its feet.
      if (n["inside"] == true)
        ++insideSeen;
      else
        streetOrders.insert(n["order"].get<int>());
      if (n["walking"] == true) {
        ++walkingSeen;
        seatedPoseWalking += n["body"].get<std::string>().rfind("guestsit", 0) == 0;
        auto node = grid->NodeAt(at);
        offGrid += !(node && grid->IsWalkable(*node));
      }
    }
    for (const GuestsJson& c : now["chairs"]) {
      if (c["holder"].is_null()) continue;
      bool someoneThere = false;
      for (const GuestsJson& n : now["npcs"]) {
        const eng::Vec3 seat = seats[c["slot"].get<std::string>()];
        if (n["state"] == "Wait" && std::abs(n["x"].get<float>() - seat.x) < 0.02f &&
            std::abs(n["y"].get<float>() - seat.y) < 0.02f) {
          someoneThere = true;
          // A seated guest is drawn over its own chair, not hidden behind it.
          const auto& slot = CreateHomeScence::Instance->HomeObjectDic.at(c["slot"]);
          const auto* chair = slot->gameObject()->GetComponent<eng::SpriteRenderer>();
          coveredByChair += !(chair && n["inside"] == true &&
                              n["order"].get<int>() > eng::OuterSortingOf(*chair).order);
          // ... and sits there in a seated pose, front or sideways as the chair faces.
          const std::string body = n["body"].is_string() ? n["body"].get<std::string>() : "";
          notSeatedPose += body.rfind(n["pose"] == "side" ? "guestsitside_" : "guestsit_", 0) != 0;
        }
      }
      seatedSeen += someoneThere;
    }
  }
  // A long press on a seated guest is meant for its chair: the guests' bodies let it through.
  {
    const GuestsJson now = live();
    std::string chairName;
    eng::Vec3 seat;
    for (const GuestsJson& c : now["chairs"])
      for (const GuestsJson& n : now["npcs"]) {
        if (c["holder"].is_null() || n["state"] != "Wait" || !chairName.empty()) continue;
        const eng::Vec3 at = seats[c["slot"].get<std::string>()];
        if (std::abs(n["x"].get<float>() - at.x) < 0.02f &&
            std::abs(n["y"].get<float>() - at.y) < 0.02f) {
          chairName = c["slot"].get<std::string>();
          seat = at;
        }
      }
    ASSERT_FALSE(chairName.empty()) << now.dump();
    const eng::Vec3 screen = eng::Camera::main()->WorldToScreenPoint(seat);
    std::string pressed;
    driver->Enqueue(
        "longpress " + std::to_string(int(screen.x)) + " " + std::to_string(int(screen.y)) + " 1.5",
        [&](const std::string& a) { pressed = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 60 * 5);
    // The driver names what the press landed on: the chair (or its back), not the guest.
    EXPECT_NE(pressed.find(" on /CreateHomeScence/" + chairName), std::string::npos) << pressed;
  }

  const GuestsJson after = live();
  const int guests = static_cast<int>(after["npcs"].size());
  EXPECT_GE(guests, 3);  // at 10, 20, 30 and 40 s; a guest finding no chair is already out
  EXPECT_LE(guests, 4);
  EXPECT_GT(walkingSeen, 0);
  EXPECT_GT(seatedSeen, 0);
  EXPECT_EQ(offGrid, 0) << "a walker stood on a blocked node";
  EXPECT_GT(insideSeen, 0);
  EXPECT_EQ(streetOrders, std::set<int>{400});
  EXPECT_EQ(coveredByChair, 0);
  EXPECT_EQ(notSeatedPose, 0);
  EXPECT_EQ(seatedPoseWalking, 0);
  EXPECT_TRUE(states.count("WalkToTable"));
  EXPECT_TRUE(states.count("Wait"));

  // A minute in the chair with nobody to serve: guests get up and walk out, and once out their
  // bodies go back to the pool and their chairs are free.
  std::set<std::string> leaving;
  for (int look = 0; look < 140; ++look) {
    env.h().Advance(0.5);
    const GuestsJson now = live();
    for (const GuestsJson& n : now["npcs"]) leaving.insert(n["state"].get<std::string>());
  }
  EXPECT_TRUE(leaving.count("Destroy"));
  const GuestsJson end = live();
  // 11 guests so far at most, every one that sat for a minute is gone again.
  EXPECT_LE(end["npcs"].size(), 8u) << end.dump();
  EXPECT_EQ(end["parked"]["Customer"].get<size_t>() + end["npcs"].size(), 20u);
  size_t held = 0;
  for (const GuestsJson& c : end["chairs"]) held += !c["holder"].is_null();
  EXPECT_LE(held, end["npcs"].size());

  env.h().Step();
  EXPECT_EQ(CafeFile(env.File("mossgateData")), save) << "guests changed the save";
}

}  // namespace
