// Home events on the real game, with the chances turned up: a minute passes and a mess shows with
// its bubble and its entry in the side list; the entry takes the camera there; a long press on the
// bubble tidies it up, pays, reports to analytics and to the daily tasks; a guest's chat is
// answered the same way and the guest goes home. Seen through the screen's objects, the save,
// the SDK's event log and the guests' live state.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "game/daily/task_manager.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"
#include "game/npc/customer_controller.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/panel_manager.h"
#include "game/startup/player_seed.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/scenarios/start_boot.h"

namespace {

using game_test::At;
// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using EventsJson = nlohmann::json;

EventsJson EventsSave(const game_test::GameTestEnv& env) {
  return EventsJson::parse(std::ifstream(env.File("mossgateData")));
}

// The shown event of that kind, if any.
EventItemData* ShownOf(HomeEventType type) {
  for (const auto& item : EventManager::instance->activeEventsList)
    if (item && item->eventData->eventType == type) return item.get();
  return nullptr;
}

// The shown event of that kind furthest right: clear of the side list at the screen's left.
EventItemData* RightmostOf(HomeEventType type) {
  EventItemData* best = nullptr;
  for (const auto& item : EventManager::instance->activeEventsList)
    if (item && item->eventData->eventType == type &&
        (!best || item->transform()->position().x > best->transform()->position().x))
      best = item.get();
  return best;
}

// The side list's entry of that name.
EventDataUi* EntryOf(const std::string& name) {
  for (const auto& entry : EventManager::instance->eventsPanel->eventsItemList)
    if (entry && entry->eventName == name) return entry.get();
  return nullptr;
}

// A press on a side-list entry, where the player's finger would go.
void PressEntry(game_test::GameTestEnv& env, EventDataUi* entry) {
  const eng::Vec2 at = eng::RectOf(entry)->ScreenRect(nullptr).center();
  home_touch::Down(3, at);
  env.h().Step(2);
  home_touch::Up(3, at);
  env.h().Advance(30);  // the camera glides there and zooms in
}

int Lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(HomeEvents, AMessAppearsIsFoundFromTheListTidiedByALongPressAndAChatSendsItsGuestHome) {
  game_test::GameTestEnv env(At(2026, 3, 1, 9));
  env.harness.reset();
  PlayerSeed seed;
  seed.dataDir = env.dataDir;
  seed.at = At(2026, 3, 1, 9);
  seed.areas = 2;
  seed.furnish = true;
  std::string error;
  ASSERT_TRUE(SeedReturningPlayer(seed, &error)) << error;
  env.Restart(At(2026, 3, 1, 9, 5));
  game_test::InstallDesktopSdk(env);
  scenario::BootFromStartScene(env.app(), scenario::Window::Phone);
  ASSERT_TRUE(env.h().StepUntil(
      [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 600));
  env.h().Step();
  EventManager* events = EventManager::instance.get();
  ASSERT_TRUE(events && events->eventsPanel);
  // The scene's tidying and chat rules, their chances turned up.
  std::vector<EventGenerationRule> rules;
  for (EventGenerationRule rule : events->eventGenerationRules) {
    if (rule.homeEventType != HomeEventType::Clear &&
        rule.homeEventType != HomeEventType::Interflow)
      continue;
    rule.minDecide = 0;
    rule.decideSuccess = 1;
    // One chat a cycle, so the guests leave room for the mess among the three places.
    if (rule.homeEventType == HomeEventType::Interflow) rule.maxNum = 0;
    rules.push_back(rule);
  }
  ASSERT_EQ(rules.size(), 2u);
  events->eventGenerationRules = rules;

  // A minute on: a mess with its bubble, and its entry in the side list.
  env.h().Advance(61);
  EventItemData* mess = RightmostOf(HomeEventType::Clear);
  ASSERT_TRUE(mess);
  ASSERT_TRUE(mess->eventInteraction && mess->eventInteraction->activeInHierarchy());
  ASSERT_TRUE(mess->rubbish && mess->rubbish->activeInHierarchy());
  EventDataUi* entry = EntryOf(mess->eventData->eventName);
  ASSERT_TRUE(entry && entry->gameObject()->activeInHierarchy());
  EXPECT_EQ(entry->des->text(), mess->eventData->eventDes);

  // The entry takes the camera to it: zoomed in, with the mess in view (the café's edge may stop
  // the camera short of centring it).
  PressEntry(env, entry);
  eng::Camera* camera = PanelManager::Instance->mainCamera.get();
  EXPECT_NEAR(camera->orthographicSize(), 5, 0.1);
  const eng::Vec3 there = events->GetEventPos(mess->eventData->eventName).value();
  const eng::Vec3 onScreen = camera->WorldToScreenPoint(there);
  EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 1080 && onScreen.y > 0 && onScreen.y < 1920)
      << onScreen.x << "," << onScreen.y;

  // A long press tidies it up.
  const EventsJson before = EventsSave(env);
  home_touch::Hold(env, mess->eventInteraction.get(), 1.5);
  EXPECT_FALSE(mess->eventInteraction->activeInHierarchy());
  EXPECT_FALSE(mess->rubbish->activeInHierarchy());
  const EventsJson after = EventsSave(env);
  EXPECT_GE(after["heart"].get<int>(), before["heart"].get<int>() + 2);
  const std::string tidied = R"(Home_Event {"eventName":")" + mess->eventData->eventName + R"("})";
  EXPECT_EQ(Lines(game_test::SdkEvents(env.dataDir, {"Home_Event"}), tidied), 1);
  EXPECT_EQ(Lines(TaskManager::Instance->calls.Lines(), "TriggerTask Home_Event2 1"), 1);

  // Guests came meanwhile; one sits waiting to chat.
  ASSERT_TRUE(env.h().StepUntil(
      [] {
        EventItemData* chat = ShownOf(HomeEventType::Interflow);
        auto* guest = chat ? chat->GetComponent<CustomerController>() : nullptr;
        return guest && guest->state() == CustomerStates::WaitTalk;
      },
      60 * 60));
  EventItemData* chat = ShownOf(HomeEventType::Interflow);
  auto* guest = chat->GetComponent<CustomerController>();
  ASSERT_TRUE(chat->eventInteraction && chat->eventInteraction->activeInHierarchy());
  PressEntry(env, EntryOf(chat->eventData->eventName));
  EXPECT_EQ(guest->state(), CustomerStates::WaitTalk);  // nobody took the order
  const int hearts = EventsSave(env)["heart"].get<int>();
  home_touch::Hold(env, chat->eventInteraction.get(), 1.5);
  EXPECT_EQ(guest->state(), CustomerStates::Destroy);  // on its way out
  EXPECT_GE(EventsSave(env)["heart"].get<int>(), hearts + 2);
  EXPECT_EQ(Lines(TaskManager::Instance->calls.Lines(), "TriggerTask Home_Event3 1"), 1);
  EXPECT_FALSE(ShownOf(HomeEventType::Interflow) == chat);
  // The leaving guest's chat is not offered again.
  for (const auto& offered : events->eventsList[HomeEventType::Interflow])
    EXPECT_NE(offered.get(), chat);
}

}  // namespace
