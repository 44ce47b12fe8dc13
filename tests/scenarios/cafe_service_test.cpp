// A furnished café of eight chairs with two hired waiters, on the real game: guests come in, sit,
// are served, eat, pay and leave, and a third waiter is hired for stars from the top bar half a
// minute in. Seen through the driver's live NPC state, the SDK's event log and the save after a
// restart.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/automation/driver.h"
#include "engine/core/time.h"
#include "engine/ui/ui_system.h"
#include "game/events/event_manager.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/scenarios/start_boot.h"

namespace {

// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using ServiceJson = nlohmann::json;

TEST(CafeService, GuestsAreServedEatPayInHeartsAWaiterIsHiredAndNobodyIsStuck) {
  using game_test::At;
  game_test::GameTestEnv env(At(2026, 3, 1, 9));
  env.harness.reset();
  PlayerSeed seed;
  seed.dataDir = env.dataDir;
  seed.at = At(2026, 3, 1, 9);
  seed.areas = 2;  // the hall and the dining room: eight chairs
  seed.furnish = true;
  seed.waiters = 2;  // hired by the seed, started by the café from the save
  seed.stars = 250;  // the third waiter asks 240
  std::string error;
  ASSERT_TRUE(SeedReturningPlayer(seed, &error)) << error;

  env.Restart(At(2026, 3, 1, 9, 5));
  game_test::InstallDesktopSdk(env);
  auto* driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
  scenario::BootFromStartScene(env.app());
  auto home = [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; };
  ASSERT_TRUE(env.h().StepUntil(home, 600));
  env.h().Step();
  // The guests' own visit: no home event comes (a chat holds its guest in the chair until the
  // player answers it).
  ASSERT_TRUE(EventManager::instance);
  EventManager::instance->eventGenerationRules.clear();
  const int heartsBefore = GameDataManager::Instance->GetHeart();

  NPCManager* npcs = NPCManager::Instance.get();
  ASSERT_TRUE(npcs);
  ASSERT_EQ(npcs->unlockassistantDatas.size(), 2u);
  ASSERT_EQ(npcs->Assistants.size(), 2u);

  std::string answer;
  auto live = [&] {
    driver->Enqueue("livestate npcs", [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 10);
    EXPECT_EQ(answer.rfind("ok livestate ", 0), 0u) << answer;
    return ServiceJson::parse(answer.substr(13))["npcs"];
  };

  auto tap = [&](const std::string& path) {
    driver->Enqueue("tap " + path, [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 60);
    EXPECT_NE(answer.find("on " + path), std::string::npos) << answer;
  };

  // Three minutes, looked at every frame: the states each kind passes through, and how long
  // each NPC has stayed in one state. Half a minute in, the player hires the third waiter.
  std::map<std::string, std::set<std::string>> seen;  // kind -> states
  std::map<std::string, std::pair<std::string, double>> since;
  double longestStill = 0;
  std::string stuck;
  const double start = eng::Time::time();
  bool hired = false;
  for (double now = 0; now < 180; now = eng::Time::time() - start) {
    if (!hired && now > 30) {
      hired = true;
      tap("/MainCanvas/TopCanvas/LeftColumn/Waiter");
      env.h().Advance(0.6);
      // The hired ones' rows come first: the third row is the first waiter for hire.
      tap("/PanelCanvas/AssistantPanel/PanelUi/List/Row3/HireButton");
      tap("/PanelCanvas/AssistantPanel/PanelUi/Close");
      continue;
    }
    const ServiceJson state = live();
    std::map<std::string, std::pair<std::string, double>> next;
    for (const ServiceJson& n : state["npcs"]) {
      const std::string kind = n["kind"].get<std::string>();
      const std::string st = n["state"].get<std::string>();
      seen[kind].insert(st);
      const std::string key = std::to_string(n["id"].get<int>());
      auto it = since.find(key);
      const double from = it != since.end() && it->second.first == st ? it->second.second : now;
      next[key] = {st, from};
      // A free waiter may stand idle as long as no guest needs it.
      if (kind == "Assistant" && st == "Idle") continue;
      if (now - from > longestStill) {
        longestStill = now - from;
        stuck = kind + " " + key + " " + st;
      }
    }
    since = std::move(next);
  }
  // The hire's price, once; guests' drops may bring stars of their own.
  int hirePayments = 0;
  for (const std::string& e : game_test::SdkEvents(env.dataDir, {"Spend_Item"}))
    if (e == R"(Spend_Item {"source":"Unlock_waiter","itemType":"Star","num":-240})")
      ++hirePayments;
  EXPECT_EQ(hirePayments, 1);
  EXPECT_EQ(npcs->Assistants.size(), 3u);
  EXPECT_EQ(game_test::SdkEvents(env.dataDir, {"Unlock_Waiter"}),
            std::vector<std::string>{R"(Unlock_Waiter {"WaiterID":"小梅"})"});
  for (const char* st : {"WalkToTable", "Wait", "DecideFood", "WaitFood", "Eat", "Destroy"})
    EXPECT_TRUE(seen["Customer"].count(st)) << st;
  for (const char* st : {"Idle", "WalkToCustomer", "Talk", "Cook", "Serve", "Back"})
    EXPECT_TRUE(seen["Assistant"].count(st)) << st;
  EXPECT_LE(longestStill, 90) << stuck;

  // Every paying guest reported its hearts with the customers' source.
  int paid = 0;
  for (const std::string& e : game_test::SdkItemEvents(env.dataDir))
    if (e.find(R"("source":"Customer_Drops","itemType":"Satisfaction")") != std::string::npos)
      ++paid;
  EXPECT_GE(paid, 1) << ::testing::PrintToString(game_test::SdkItemEvents(env.dataDir));
  const int hearts = GameDataManager::Instance->GetHeart();
  EXPECT_GE(hearts, heartsBefore + 3 * paid);

  // The hearts are in the save: a restart finds them.
  env.Restart(At(2026, 3, 1, 9, 10));
  scenario::BootFromStartScene(env.app());
  ASSERT_TRUE(env.h().StepUntil(home, 600));
  EXPECT_EQ(GameDataManager::Instance->GetHeart(), hearts);
  EXPECT_EQ(NPCManager::Instance->unlockassistantDatas.size(), 3u);
}

}  // namespace
