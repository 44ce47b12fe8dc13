// A returning player adopts the tutorial cat and looks after it, on the real game driven as a
// player would drive it: a cat attraction is brought on (developer key P) and its bubble held, the
// stray's capture event is held in turn, the cat is stroked by hand and by advert until it
// stays, it roams the café; then the cattery sells a nest for stars, the cat is fed by advert and
// its first milestone is claimed. Seen through the driver's live NPC state, the save, the
// preference store and the SDK's event log.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/driver.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/events/event_manager.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/scenarios/start_boot.h"

namespace {

// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using AdoptionJson = nlohmann::json;

class CatAdoption : public ::testing::Test {
 protected:
  void SetUp() override {
    using game_test::At;
    env.harness.reset();
    PlayerSeed seed;
    seed.dataDir = env.dataDir;
    seed.at = At(2026, 3, 1, 9);
    seed.areas = 3;
    seed.furnish = true;
    seed.stars = 40;
    std::string error;
    ASSERT_TRUE(SeedReturningPlayer(seed, &error)) << error;
    env.Restart(At(2026, 3, 1, 9, 5));
    game_test::InstallDesktopSdk(env);
    driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
    scenario::BootFromStartScene(env.app(), scenario::Window::Phone);
    ASSERT_TRUE(env.h().StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 600));
    env.h().Advance(2);
  }

  std::string Do(const std::string& command) {
    std::string answer;
    driver->Enqueue(command, [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 600);
    EXPECT_EQ(answer.rfind("ok", 0), 0u) << command << ": " << answer;
    return answer;
  }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }
  // The cats out in the home, as the driver reports them.
  AdoptionJson Cats() {
    const std::string a = Do("livestate npcs");
    const AdoptionJson live = AdoptionJson::parse(a.substr(a.find('{')));
    AdoptionJson out = AdoptionJson::array();
    for (const AdoptionJson& n : live["npcs"]["npcs"])
      if (n["kind"] == "Cat") out.push_back(n);
    return out;
  }
  AdoptionJson Home() const { return AdoptionJson::parse(std::ifstream(env.File("mossgateData"))); }
  int Progress(const std::string& id) const {
    const AdoptionJson home = Home();
    for (const AdoptionJson& c : home["catItemDatas"])
      if (c["saveId"] == id) return c["captureProgress"].get<int>();
    return -1;
  }
  int Count(const std::string& event, const std::string& needle) const {
    int n = 0;
    for (const std::string& e : game_test::SdkEvents(env.dataDir, {event}))
      if (e.find(needle) != std::string::npos) ++n;
    return n;
  }
  EventItemData* Shown(HomeEventType type) const {
    for (const auto& e : EventManager::instance->activeEventsList)
      if (e && e->eventData && e->eventData->eventType == type) return e.get();
    return nullptr;
  }
  // A finger held on the shown event's bubble until it is done.
  void HoldBubble(HomeEventType type) {
    EventItemData* item = Shown(type);
    ASSERT_TRUE(item && item->eventInteraction) << "no bubble shown";
    home_touch::Hold(env, item->eventInteraction.get(), 1.5);
  }
  // A stray is attracted and sits down at its spot; its capture event is answered.
  void AttractAndAnswer() {
    Do("key P");
    Wait(0.5);
    HoldBubble(HomeEventType::CatAttraction);
    for (int i = 0; i < 20; ++i) {
      const AdoptionJson cats = Cats();
      if (!cats.empty() && cats[0]["state"] == "Idle") break;
      Wait(0.5);
    }
    ASSERT_EQ(Cats().size(), 1u);
    EXPECT_EQ(Cats()[0]["record"], "Cat_Tabby");
    HoldBubble(HomeEventType::CaptureCat);
    Wait(1);
  }

  game_test::GameTestEnv env{game_test::At(2026, 3, 1, 9)};
  eng::AutomationDriver* driver = nullptr;
};

TEST_F(CatAdoption, AStrayIsStrokedUntilItStaysThenGetsANestFoodAndAMilestone) {
  // A stroke by hand falls short: the stray walks out, its progress kept.
  AttractAndAnswer();
  Do("tap /PanelCanvas/PetCatPanel/PanelUi/Fondle");
  EXPECT_EQ(Progress("Cat_Tabby"), 2);
  Wait(6);
  EXPECT_TRUE(Cats().empty());

  // Two advert strokes: the second brings it past its ten.
  AttractAndAnswer();
  Do("tap /PanelCanvas/PetCatPanel/PanelUi/FondleAd");
  Wait(2);
  EXPECT_EQ(Progress("Cat_Tabby"), 7);
  Wait(6);
  AttractAndAnswer();
  Do("tap /PanelCanvas/PetCatPanel/PanelUi/FondleAd");
  Wait(2);
  EXPECT_EQ(Progress("Cat_Tabby"), 12);
  EXPECT_EQ(Count("FinishAD", "Cat_Fondle"), 2);

  // Adopted, it roams: walks, rests, walks on, never back to a stray spot.
  std::set<std::string> states;
  double moved = 0;
  AdoptionJson last = Cats()[0];
  for (int i = 0; i < 30; ++i) {
    Wait(0.5);
    const AdoptionJson now = Cats();
    ASSERT_EQ(now.size(), 1u);
    states.insert(now[0]["state"].get<std::string>());
    moved += std::abs(now[0]["x"].get<double>() - last["x"].get<double>()) +
             std::abs(now[0]["y"].get<double>() - last["y"].get<double>());
    last = now[0];
  }
  EXPECT_TRUE(states.count("AIWalk") && states.count("AIIdle")) << ::testing::PrintToString(states);
  EXPECT_GT(moved, 1.0);

  // The cattery: the cat sleeps in the first free nest; the third nest is bought for stars.
  Do("tap /MainCanvas/TopCanvas/LeftColumn/Cattery");
  Wait(1);
  Do("tap /PanelCanvas/CatteryPanel/PanelUi/Grid/CatNest_3/Buy");
  bool nest = false;
  const AdoptionJson bought = Home();
  for (const AdoptionJson& r : bought["saveItemDatas"]["CatNest"])
    nest |= r["saveId"] == "CatNest_3";
  EXPECT_TRUE(nest);
  EXPECT_EQ(Home()["star"].get<int>(), 30);
  EXPECT_EQ(Count("Spend_Item", R"("source":"Unlock_catNest","itemType":"Star","num":-10)"), 1);

  // Its details: no fish in stock, so two videos feed it up to its first milestone.
  Do("tap /PanelCanvas/CatteryPanel/PanelUi/Grid/CatNest_1");
  Wait(1);
  for (int i = 0; i < 2; ++i) {
    Do("tap /PanelCanvas/CatDescribePanel/PanelUi/Foods/CatFood_Fish");
    Wait(2);
  }
  int closeness = -1;
  const AdoptionJson fed = Home();
  for (const AdoptionJson& c : fed["catItemDatas"])
    if (c["saveId"] == "Cat_Tabby") closeness = c["closeness"].get<int>();
  EXPECT_EQ(closeness, 10);
  Do("tap /PanelCanvas/CatDescribePanel/PanelUi/Milestones/CatReward0");
  EXPECT_EQ(Count("Gain_Item", R"("source":"Cat_Rewards","itemType":"Star","num":5)"), 1);
  EXPECT_EQ(Home()["star"].get<int>(), 35);
  const AdoptionJson prefs = AdoptionJson::parse(std::ifstream(env.File("preferences.json")));
  EXPECT_NE(prefs.dump().find("小橘10"), std::string::npos);
}

}  // namespace
