// A player who has been through the beginner and task tutorials, but not the cat one, comes
// home: the rabbit's cat tutorial brings a stray, the player answers its bubble, talks with the
// rabbit once the stray sits waiting, and hears its last words as the pet-cat panel opens. Until
// then the home's minute of events stands still; afterwards it runs and a mess turns up with its
// side-list entry, and two advert strokes later the stray stays and roams. Seen through the
// screen's objects, the live NPC state, the save and the SDK's event log.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/automation/driver.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"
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
using TutorialJson = nlohmann::json;

class CatTutorial : public ::testing::Test {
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
    // The seed has the player through every tutorial; this one has not met the cat tutorial yet.
    TutorialJson home = Save();
    ASSERT_TRUE(home["tutorialGuides"].contains("CatAdoption"));
    home["tutorialGuides"].erase("CatAdoption");
    std::ofstream(env.File("mossgateData")) << home.dump();
    env.Restart(At(2026, 3, 1, 9, 5));
    game_test::InstallDesktopSdk(env);
    driver = env.app().AddSystem(std::make_unique<eng::AutomationDriver>());
    scenario::BootFromStartScene(env.app(), scenario::Window::Phone);
    ASSERT_TRUE(env.h().StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 600));
    env.h().Step();
    // Only the tidying rule, its chance turned up: any minute that runs brings a mess.
    EventManager* events = EventManager::instance.get();
    ASSERT_TRUE(events && events->eventsPanel);
    std::vector<EventGenerationRule> rules;
    for (EventGenerationRule rule : events->eventGenerationRules) {
      if (rule.homeEventType != HomeEventType::Clear) continue;
      rule.minDecide = 0;
      rule.decideSuccess = 1;
      rules.push_back(rule);
    }
    ASSERT_EQ(rules.size(), 1u);
    events->eventGenerationRules = rules;
  }

  std::string Do(const std::string& command) {
    std::string answer;
    driver->Enqueue(command, [&](const std::string& a) { answer = a; });
    env.h().StepUntil([&] { return driver->idle(); }, 600);
    EXPECT_EQ(answer.rfind("ok", 0), 0u) << command << ": " << answer;
    return answer;
  }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }
  TutorialJson Save() const { return TutorialJson::parse(std::ifstream(env.File("mossgateData"))); }
  TutorialJson Cats() {
    const std::string a = Do("livestate npcs");
    const TutorialJson live = TutorialJson::parse(a.substr(a.find('{')));
    TutorialJson out = TutorialJson::array();
    for (const TutorialJson& n : live["npcs"]["npcs"])
      if (n["kind"] == "Cat") out.push_back(n);
    return out;
  }
  EventItemData* Shown(HomeEventType type) const {
    for (const auto& e : EventManager::instance->activeEventsList)
      if (e && e->eventData && e->eventData->eventType == type) return e.get();
    return nullptr;
  }
  bool BubbleShown(HomeEventType type) const {
    EventItemData* item = Shown(type);
    return item && item->eventInteraction && item->eventInteraction->activeInHierarchy();
  }
  void HoldBubble(HomeEventType type) {
    ASSERT_TRUE(BubbleShown(type)) << "no bubble shown";
    home_touch::Hold(env, Shown(type)->eventInteraction.get(), 1.5);
  }
  // Whether the object at `path` is up on the screen (active, and not slid away below it), as the
  // driver finds it.
  bool Up(const std::string& path) {
    std::istringstream found(Do("find " + path));
    std::string ok, command, at, state, rect;
    float x = 0, y = 0, w = 0, h = 0;
    found >> ok >> command >> at >> state >> rect >> x >> y >> w >> h;
    return state == "active" && y + h > 0 && y < 1920;
  }
  bool Speaking() { return Up("/PanelCanvas/DialoguePanel/PanelUi"); }
  // Taps through the rabbit's lines on the screen, an answer where a line offers some.
  void TalkThrough() {
    for (int i = 0; i < 12; ++i) {
      Wait(3);
      if (!Speaking()) break;
      if (Up("/PanelCanvas/DialoguePanel/PanelUi/Answer0"))
        Do("tap /PanelCanvas/DialoguePanel/PanelUi/Answer0");
      else
        Do("tap /PanelCanvas/DialoguePanel/PanelUi/Bubble");
    }
    Wait(1);
    EXPECT_FALSE(Speaking());
  }
  int Progress() const {
    const TutorialJson home = Save();
    for (const TutorialJson& c : home["catItemDatas"])
      if (c["saveId"] == "Cat_Tabby") return c["captureProgress"].get<int>();
    return -1;
  }

  game_test::GameTestEnv env{game_test::At(2026, 3, 1, 9), game_test::Player::VerifiedAdult,
                             game_test::Drawn::No, game_test::Tutorials::Shown};
  eng::AutomationDriver* driver = nullptr;
};

TEST_F(CatTutorial, TheTutorialCatIsAdoptedAndTheHomeEventsThenRun) {
  // Home: the tutorial brings a stray's bubble, and the minute of events stands still meanwhile.
  // The loading screen fades first.
  for (int i = 0; i < 40 && !BubbleShown(HomeEventType::CatAttraction); ++i) Wait(0.5);
  ASSERT_TRUE(BubbleShown(HomeEventType::CatAttraction));
  env.h().Advance(61);
  EXPECT_EQ(Shown(HomeEventType::Clear), nullptr);

  // Answered, the stray walks to its spot and its capture event shows; the rabbit speaks.
  HoldBubble(HomeEventType::CatAttraction);
  for (int i = 0; i < 30 && !BubbleShown(HomeEventType::CaptureCat); ++i) Wait(0.5);
  ASSERT_TRUE(BubbleShown(HomeEventType::CaptureCat));
  ASSERT_EQ(Cats().size(), 1u);
  EXPECT_EQ(Cats()[0]["state"], "Idle");
  Wait(1);
  ASSERT_TRUE(Speaking());
  TalkThrough();

  // The capture event opens the pet-cat panel, and with it the rabbit's last words.
  HoldBubble(HomeEventType::CaptureCat);
  Wait(1);
  ASSERT_TRUE(Up("/PanelCanvas/PetCatPanel/PanelUi"));
  ASSERT_TRUE(Speaking());
  TalkThrough();
  const TutorialJson guides = Save()["tutorialGuides"];
  EXPECT_EQ(guides["CatAdoption"], TutorialJson::array({403, 402, 404, 405}));
  EXPECT_EQ(guides["Task"], TutorialJson::array({300, 301, 302}));

  // An advert stroke falls short this time: the stray walks off, its progress kept.
  Do("tap /PanelCanvas/PetCatPanel/PanelUi/FondleAd");
  Wait(2);
  EXPECT_EQ(Progress(), 5);

  // The minute of events runs again: a mess shows with its bubble and its side-list entry.
  env.h().Advance(61);
  EventItemData* mess = Shown(HomeEventType::Clear);
  ASSERT_TRUE(mess && BubbleShown(HomeEventType::Clear));
  bool listed = false;
  for (const auto& entry : EventManager::instance->eventsPanel->eventsItemList)
    listed |= entry && entry->eventName == mess->eventData->eventName &&
              entry->gameObject()->activeInHierarchy();
  EXPECT_TRUE(listed);

  // The stray comes back and a second advert stroke makes it stay: it roams the café.
  EXPECT_TRUE(Cats().empty());
  Do("key P");
  Wait(0.5);
  HoldBubble(HomeEventType::CatAttraction);
  for (int i = 0; i < 30 && !BubbleShown(HomeEventType::CaptureCat); ++i) Wait(0.5);
  HoldBubble(HomeEventType::CaptureCat);
  Wait(1);
  EXPECT_FALSE(Speaking());  // the tutorial is over
  Do("tap /PanelCanvas/PetCatPanel/PanelUi/FondleAd");
  Wait(2);
  EXPECT_EQ(Progress(), 10);
  std::set<std::string> states;
  for (int i = 0; i < 20; ++i) {
    Wait(0.5);
    const TutorialJson cats = Cats();
    ASSERT_EQ(cats.size(), 1u);
    states.insert(cats[0]["state"].get<std::string>());
  }
  EXPECT_TRUE(states.count("AIWalk")) << ::testing::PrintToString(states);
  int adverts = 0;
  for (const std::string& e : game_test::SdkEvents(env.dataDir, {"FinishAD"}))
    adverts += e.find("Cat_Fondle") != std::string::npos;
  EXPECT_EQ(adverts, 2);
  EXPECT_EQ(Save()["tutorialGuides"]["CatAdoption"], TutorialJson::array({403, 402, 404, 405}));
}

}  // namespace
