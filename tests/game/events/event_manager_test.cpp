// Which events the home shows and when: the minute check, the cap of three ordinary events, the
// candidates an item offers, and the side list with its camera jumps. Seen as bubbles in the home
// and entries in the side list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/home/camera_move.h"
#include "game/home/camera_move_out.h"
#include "game/npc/npc_manager.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventHome;
using game_test::GameTestEnv;

void PressKey(GameTestEnv& env, eng::Key key) {
  eng::Input::Get()->PushKey(key, true);
  eng::Input::Get()->PushKey(key, false);
  env.h().Step(2);
}

TEST(EventManager, EachMinuteATidyEventMayComeWithItsEntryInTheSideList) {
  GameTestEnv env;
  EventHome home(env);
  ASSERT_TRUE(home.events && home.panel);
  home.AlwaysRule(HomeEventType::Clear);
  EXPECT_TRUE(home.Bubbles().empty());
  EXPECT_FALSE(home.PanelShown());

  // The home's own tidy places were offered while it was built, before the manager started.
  env.h().Advance(61);
  ASSERT_EQ(home.BubblesOf(HomeEventType::Clear), 1);
  EventItemData* first = home.Bubbles()[0];
  EXPECT_EQ(home.Entries(), (std::vector<std::string>{first->eventData->eventDes}));
  // A tidy event shows its mess under the bubble.
  ASSERT_TRUE(first->rubbish);
  EXPECT_TRUE(first->rubbish->activeInHierarchy());

  // Another place gets messy: the next minute brings it.
  home.Place(home.Record(HomeEventType::Clear, "more"), {1, -2, 0});
  env.h().Advance(60);
  EXPECT_EQ(home.BubblesOf(HomeEventType::Clear), 2);
  EXPECT_EQ(home.Entries().size(), 2u);
}

TEST(EventManager, AtMostThreeOrdinaryEventsShowWhileStraysStillCome) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  for (HomeEventType t : {HomeEventType::Clear, HomeEventType::Repair, HomeEventType::Interflow,
                          HomeEventType::Cat, HomeEventType::CatAttraction}) {
    home.AlwaysRule(t);
    for (int i = 0; i < 3; ++i)
      home.Place(
          home.Record(t, "kind" + std::to_string(static_cast<int>(t)) + "_" + std::to_string(i)),
          {float(i), -1.0f * static_cast<int>(t), 0});
  }
  // The developer keys run the minute check (E) and a guest's arrival check (C).
  for (int round = 0; round < 4; ++round) {
    PressKey(env, eng::Key::E);
    PressKey(env, eng::Key::C);
  }
  int ordinary = 0;
  for (HomeEventType t :
       {HomeEventType::Clear, HomeEventType::Repair, HomeEventType::Interflow, HomeEventType::Cat})
    ordinary += home.BubblesOf(t);
  EXPECT_EQ(ordinary, 3);
  EXPECT_EQ(home.BubblesOf(HomeEventType::CatAttraction), 3);
  env.h().Advance(0.6);
  const std::vector<std::string> entries = home.Entries();
  ASSERT_EQ(entries.size(), 6u);
  // Special events head the list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[i].rfind("kind4_", 0), 0u) << entries[i];
  for (int i = 3; i < 6; ++i) EXPECT_NE(entries[i].rfind("kind4_", 0), 0u) << entries[i];
}

TEST(EventManager, AnItemOfferedTwiceShowsOnceAndLeavesNoGhostWhenFinished) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  EventItemData* item = home.Place(home.Record(HomeEventType::Repair, "lamp"), {0, -1, 0});
  home.events->AddEventListener(item);  // a second offer of the same item
  home.events->DispatchEvent(HomeEventType::Repair);
  home.events->DispatchEvent(HomeEventType::Repair);
  EXPECT_EQ(home.Bubbles(), (std::vector<EventItemData*>{item}));
  env.h().Advance(0.6);
  EXPECT_EQ(home.Entries(), (std::vector<std::string>{"lamp 的说明"}));

  item->FinishEvent();
  env.h().Advance(0.6);
  EXPECT_TRUE(home.Bubbles().empty());
  EXPECT_TRUE(home.Entries().empty());
  EXPECT_FALSE(home.PanelShown());
  // Nothing holds a place: three ordinary events can show again.
  EXPECT_EQ(home.events->OrdinaryShown(), 0);
  // Finished, it is offered once more, and only once.
  home.events->DispatchEvent(HomeEventType::Repair);
  home.events->DispatchEvent(HomeEventType::Repair);
  EXPECT_EQ(home.Bubbles(), (std::vector<EventItemData*>{item}));
}

TEST(EventManager, PuttingBackAnEventThatIsNotShownDoesNotMakeItComeMoreOften) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  EventItemData* lamp = home.Place(home.Record(HomeEventType::Repair, "lamp"), {0, -1, 0});
  EventItemData* stove = home.Place(home.Record(HomeEventType::Repair, "stove"), {1, -1, 0});
  eng::Random::InitState(424242);
  int lampShown = 0;
  constexpr int kRounds = 400;
  for (int round = 0; round < kRounds; ++round) {
    // A panel puts the lamp's event back although it is not shown at the moment.
    home.events->RecycleEvent(lamp);
    home.events->DispatchEvent(HomeEventType::Repair);
    const std::vector<EventItemData*> shown = home.Bubbles();
    ASSERT_EQ(shown.size(), 1u) << "round " << round;
    ASSERT_TRUE(shown[0] == lamp || shown[0] == stove);
    lampShown += shown[0] == lamp;
    shown[0]->FinishEvent();
  }
  // Two places that need repair come up about as often as each other.
  EXPECT_GT(lampShown, kRounds * 4 / 10);
  EXPECT_LT(lampShown, kRounds * 6 / 10);
}

// Bubble objects in every loaded scene, on the items and parked in the pool alike.
int BubbleObjectsInScenes() {
  eng::App* app = eng::App::Current();
  std::vector<eng::Scene*> scenes = app->scenes().loadedScenes();
  scenes.push_back(app->scenes().dontDestroyScene());
  int n = 0;
  std::vector<eng::Transform*> open;
  for (eng::Scene* scene : scenes)
    for (eng::GameObject* root : scene->GetRootGameObjects()) open.push_back(root->transform());
  while (!open.empty()) {
    eng::Transform* t = open.back();
    open.pop_back();
    n += t->gameObject()->name() == EventItemData::kBubblePool;
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
  return n;
}

int BubblesUnder(const EventItemData* item) {
  int n = 0;
  for (eng::Transform* child : item->transform()->children())
    n += child->gameObject()->name() == EventItemData::kBubblePool;
  return n;
}

// An item keeps the bubble of its first showing, so a home that shows the same events over and
// over (a lamp to mend, a guest who leaves with its chat up and comes back from the pool) holds
// as many bubbles after many rounds as after the first.
TEST(EventManager, EventsShownRoundAfterRoundReuseTheirItemsBubbles) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  EventItemData* lamp = home.Place(home.Record(HomeEventType::Repair, "lamp"), {0, -1, 0});
  eng::GameObject* guest = eng::GameObject::Create("Guest");
  auto* chat = guest->AddComponent<EventItemData>();
  chat->eventData = home.Record(HomeEventType::Interflow, "chat");
  chat->npcCarried = true;
  int afterFirst = 0;
  for (int round = 1; round <= 5; ++round) {
    home.events->DispatchEvent(HomeEventType::Repair);
    // The guest offers its chat as it sits down.
    home.events->AddEventListener(chat);
    home.events->DispatchEvent(HomeEventType::Interflow);
    env.h().Advance(0.6);
    ASSERT_EQ(home.Bubbles(), (std::vector<EventItemData*>{lamp, chat})) << "round " << round;
    lamp->FinishEvent();
    // Leaving with its chat still up: the guest is parked with it and comes back later.
    home.events->Withdraw(chat);
    guest->SetActive(false);
    env.h().Advance(0.6);
    guest->SetActive(true);
    EXPECT_TRUE(home.Bubbles().empty());
    EXPECT_EQ(BubblesUnder(lamp), 1) << "round " << round;
    EXPECT_EQ(BubblesUnder(chat), 1) << "round " << round;
    if (round == 1) afterFirst = BubbleObjectsInScenes();
    EXPECT_EQ(BubbleObjectsInScenes(), afterFirst) << "round " << round;
  }
}

TEST(EventManager, TheListHidesOnlyWhenNoEntryIsLeftAtTheEndOfTheLastScaleOut) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  EventItemData* a = home.Place(home.Record(HomeEventType::Clear, "a"), {0, -1, 0});
  EventItemData* b = home.Place(home.Record(HomeEventType::Cat, "b"), {1, -1, 0});
  home.events->ShowEvent(a);
  env.h().Advance(0.6);
  a->FinishEvent();
  env.h().Advance(0.2);  // a's entry is still shrinking when b's comes
  home.events->ShowEvent(b);
  env.h().Advance(0.6);
  EXPECT_TRUE(home.PanelShown());
  EXPECT_EQ(home.Entries(), (std::vector<std::string>{"b 的说明"}));
  b->FinishEvent();
  env.h().Advance(0.3);
  EXPECT_TRUE(home.PanelShown());  // hidden once the entry has shrunk away, not before
  env.h().Advance(0.3);
  EXPECT_FALSE(home.PanelShown());
}

TEST(EventManager, PressingAnEntryTakesTheCameraToTheFirstShownEventOfItsName) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  CameraMove* camera = CameraMove::Instance.get();
  ASSERT_TRUE(camera && camera->follower);
  EventItemData* near = home.Place(home.Record(HomeEventType::Clear, "twin"), {-1, -2, 0});
  EventItemData* far = home.Place(home.Record(HomeEventType::Clear, "twin"), {1.5f, 1, 0});
  home.events->ShowEvent(near);
  home.events->ShowEvent(far);
  env.h().Advance(0.6);
  ASSERT_EQ(home.panel->eventsItemList.size(), 2u);

  auto pressAndLook = [&](size_t entry) {
    home.shell.Tap(home.panel->eventsItemList[entry].get());
    env.h().Advance(30);  // the smoothing carries the camera there as it zooms in
    return camera->transform()->position();
  };
  eng::Vec3 at = pressAndLook(1);  // either entry names "twin": the first shown is meant
  EXPECT_NEAR(at.x, -1, 0.05);
  EXPECT_NEAR(at.y, -2, 0.05);

  // Finishing the first "twin" takes away the first entry; the other now leads to the second.
  near->FinishEvent();
  env.h().Advance(0.6);
  ASSERT_EQ(home.panel->eventsItemList.size(), 1u);
  at = pressAndLook(0);
  EXPECT_NEAR(at.x, 1.5, 0.05);
  EXPECT_NEAR(at.y, 1, 0.05);

  // An entry whose event is no longer shown leaves the camera where it is.
  far->FinishEvent();
  home.panel->CreateEventItem(home.Record(HomeEventType::Clear, "gone"));
  env.h().Advance(0.6);
  ASSERT_EQ(home.panel->eventsItemList.size(), 1u);
  const eng::Vec3 before = camera->transform()->position();
  at = pressAndLook(0);
  EXPECT_NEAR(at.x, before.x, 1e-3);
  EXPECT_NEAR(at.y, before.y, 1e-3);
  EXPECT_FALSE(home.events->GetEventPos("gone").has_value());
}

TEST(EventManager, TheTutorialsMessShowsOnlyWhenTheTutorialAsksAndIsNeverOffered) {
  GameTestEnv env;
  EventHome home(env);
  EventItemData* tutorial = home.events->tutorial.get();
  ASSERT_TRUE(tutorial && tutorial->eventData);
  for (int i = 0; i < 20; ++i) home.events->DispatchEvent(tutorial->eventData->eventType);
  for (EventItemData* shown : home.Bubbles()) EXPECT_NE(shown, tutorial);
  const auto shown = home.events->activeEventsList;  // recycling changes the list
  for (const auto& item : shown) home.events->RecycleEvent(item.get());

  home.events->ShowEvent(tutorial);
  EXPECT_EQ(home.Bubbles(), (std::vector<EventItemData*>{tutorial}));
  ASSERT_TRUE(tutorial->rubbish);
  EXPECT_TRUE(tutorial->rubbish->activeInHierarchy());
  tutorial->FinishEvent();
  EXPECT_FALSE(tutorial->rubbish->activeInHierarchy());
  for (int i = 0; i < 20; ++i) home.events->DispatchEvent(tutorial->eventData->eventType);
  for (EventItemData* shown : home.Bubbles()) EXPECT_NE(shown, tutorial);
}

TEST(EventManager, CatEventsWaitWhileTwoStraysAwaitAHomeUnlessANestMakesRoom) {
  GameTestEnv env;
  EventHome home(env);
  home.events->eventsList.clear();
  home.AlwaysRule(HomeEventType::Cat, 0);
  NPCManager* npcs = NPCManager::Instance.get();
  ASSERT_TRUE(npcs);
  npcs->LockCatItemData = {std::make_shared<CatItemData>(), std::make_shared<CatItemData>()};
  for (int i = 0; i < 2; ++i)
    home.Place(home.Record(HomeEventType::Cat, "cat" + std::to_string(i)), {float(i), -1, 0});
  home.events->EventTimer();
  EXPECT_EQ(home.BubblesOf(HomeEventType::Cat), 0);
  // A nest bought: three strays may wait now.
  home.shell.store->SetSaveData(
      std::make_shared<SaveItemData>("Nest_Test", 1, SaveType::Add, ItemType::CatNest));
  home.events->EventTimer();
  EXPECT_EQ(home.BubblesOf(HomeEventType::Cat), 1);
}

}  // namespace
