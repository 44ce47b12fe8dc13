// Taps and long presses on the home, with real fingers through the engine's input: what opens
// (the panels on screen, the links to features not yet built) and the one hold ring.
#include "tests/game/home/home_touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/animation_manager.h"
#include "game/home/area_unlock.h"
#include "game/home/create_home_scence.h"
#include "game/home/event_interaction.h"
#include "game/home/furniture_data.h"
#include "game/home/home_tap_links.h"
#include "game/home/on_click_event.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/home/unlock_room_panel.h"
#include "game/npc/assistant_panel.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

using game_test::GameTestEnv;

// Boots the real main scene for each test, then presses objects on the home and reads the outcome
// from the panels, the count of visible hold rings and the recorded feature calls. Most tests turn
// an object into a screen point and push finger events there, while the last one calls the click
// component directly. Simulated time moves only through `env.h()`, so each check follows an
// explicit wait. Panels stay open between presses, so tests that loop over cases close them before
// the next one.
class HomeTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    // A failed assertion here ends SetUp before `panels` is set, and the test body is then
    // skipped, so no test meets the null pointer.
    ASSERT_TRUE(GameDataManager::Instance && GameDataManager::Instance->isFinish);
    panels = PanelManager::Instance.get();
    env.h().Advance(4);  // the start-up cover lets go of the screen
  }
  eng::GameObject* SlotObject(const std::string& name) {
    return CreateHomeScence::Instance->HomeObjectDic.at(name)->gameObject();
  }
  UnlockItemUIPanel* sale() { return panels->unlockItemUI_panel.get(); }
  // The slot the furniture unlock panel shows, "" while it is closed.
  std::string Offered() {
    // Both conditions matter: a hidden panel gives "" whatever furniture it still refers to.
    if (!sale()->IsShown() || !sale()->furnitureData) return "";
    return sale()->furnitureData->gameObject()->name();
  }
  int Rings() {
    int n = 0;
    for (auto& [name, slot] : CreateHomeScence::Instance->HomeObjectDic)
      for (eng::Transform* t : slot->transform()->children())
        n += t->gameObject()->name() == "HoldAnimation" && t->gameObject()->activeInHierarchy();
    return n;
  }

  GameTestEnv env{game_test::At(2026, 3, 2, 9)};
  PanelManager* panels = nullptr;
};

TEST_F(HomeTouch, ALongPressOpensOnlyOnceTheRingHasRun) {
  // A press of 0.65 s is still too short and 1.0 s is enough; a slide of 0.4 pixels is tolerated,
  // while 0.5 already cancels the hold.
  struct Case {
    double seconds;
    float movePixels;  // how far the finger slides half way through
    bool opens;
  } cases[] = {{0.2, 0, false},   {0.65, 0, false},   {1.0, 0, true},
               {1.0, 0.4f, true}, {1.0, 0.5f, false}, {1.0, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s, moved " + std::to_string(c.movePixels));
    eng::GameObject* counter = SlotObject("Hall_Counter");
    const eng::Vec2 at = home_touch::ScreenPointOf(counter);
    home_touch::Down(1, at);
    // Splitting the press puts the slide in mid-hold: in the 1.0 s cases it comes at 0.5 s, before
    // the panel can have opened.
    env.h().Advance(c.seconds / 2);
    if (c.movePixels > 0) home_touch::Move(1, {at.x + c.movePixels, at.y});
    env.h().Advance(c.seconds / 2);
    // The finger lifts at the starting point even after a slide, so only the move half way through
    // can cancel the hold.
    home_touch::Up(1, at);
    env.h().Advance(0.6);
    EXPECT_EQ(Offered(), c.opens ? "Hall_Counter" : "");
    EXPECT_EQ(Rings(), 0) << "the ring outlived the press";
    EXPECT_FALSE(EventInteraction::isPress);
    // Left open, the panel would still name the counter when the next case reads `Offered()`.
    if (sale()->IsShown()) sale()->Close();
    env.h().Advance(0.6);
  }
}

TEST_F(HomeTouch, TwoFingersHoldOneAfterTheOther) {
  eng::GameObject* counter = SlotObject("Hall_Counter");
  eng::GameObject* plant = SlotObject("Hall_Plant");
  const eng::Vec2 a = home_touch::ScreenPointOf(counter), b = home_touch::ScreenPointOf(plant);
  home_touch::Down(1, a);
  // The short lead makes finger 1 the earlier press, which fixes the expected order of the offers.
  env.h().Advance(0.05);
  home_touch::Down(2, b);
  int most = 0;
  std::string first;
  for (int frame = 0; frame < 120 && first.empty(); ++frame) {
    env.h().Step();
    // Sampled every frame, so that even a brief overlap of two rings raises the maximum.
    most = std::max(most, Rings());
    first = Offered();
  }
  EXPECT_EQ(first, "Hall_Counter");
  home_touch::Up(1, a);
  std::string second = first;
  for (int frame = 0; frame < 120 && second == first; ++frame) {
    env.h().Step();
    most = std::max(most, Rings());
    // Reads the furniture directly instead of through `Offered()`, so a change counts whether or
    // not the panel is shown. An empty result also ends the loop and then fails the check below.
    second = sale()->furnitureData ? sale()->furnitureData->gameObject()->name() : "";
  }
  EXPECT_EQ(second, "Hall_Plant") << "the second finger's hold never started";
  EXPECT_EQ(most, 1) << "two rings ran at once";
  home_touch::Up(2, b);
  env.h().Step(2);
  EXPECT_EQ(panels->OpenPanelNum, 1) << "the second offer replaced the first on screen";
}

TEST_F(HomeTouch, AHolderSwitchedOffMidHoldLeavesLaterPressesAlive) {
  eng::GameObject* counter = SlotObject("Hall_Counter");
  const eng::Vec2 at = home_touch::ScreenPointOf(counter);
  home_touch::Down(1, at);
  env.h().Advance(0.3);
  // Proves the hold is under way, without which switching the object off would test nothing.
  ASSERT_TRUE(EventInteraction::isPress);
  counter->SetActive(false);  // pooled away or its scene unloaded
  home_touch::Up(1, at);
  env.h().Step(2);
  EXPECT_FALSE(EventInteraction::isPress);
  EXPECT_EQ(Rings(), 0);
  // Uses another object because the counter is now inactive, held for the 1.0 s that opens an
  // offer.
  home_touch::Hold(env, SlotObject("Hall_Plant"), 1.0);
  env.h().Advance(0.6);
  EXPECT_EQ(Offered(), "Hall_Plant");
}

TEST_F(HomeTouch, AQuickTapOnTheNextAreasSignOffersIt) {
  AreaUnlock* dining = nullptr;
  for (auto& a : CreateHomeScence::Instance->areaUnlocks)
    if (a->areaItemData->area == 2) dining = a.get();
  // Stops here if no area 2 was found or its sign is hidden, since the presses below need a
  // visible sign.
  ASSERT_TRUE(dining && dining->areaSprite->activeSelf());
  UnlockRoomPanel* room = panels->unlockRoom_panel.get();
  home_touch::Hold(env, dining->areaSprite.get(), 0.3);  // a press, not a tap
  env.h().Advance(0.6);
  EXPECT_FALSE(room->IsShown());
  home_touch::Hold(env, dining->areaSprite.get(), 0.05);
  env.h().Advance(0.6);
  EXPECT_TRUE(room->IsShown());
  EXPECT_EQ(room->areaUnlock.get(), dining);
  EXPECT_EQ(room->costCount1, 10);
}

TEST_F(HomeTouch, TapsOnFixedObjectsReachTheirFeatures) {
  struct Case {
    OnClickEventType type;
    const char* link;  // "" where the feature itself answers
  } cases[] = {{OnClickEventType::CashierDesk, ""}, {OnClickEventType::CatHome, "OpenCattery"}};
  for (const Case& c : cases) {
    eng::GameObject* desk = eng::GameObject::Create("Desk");
    // This bare object has no collider for a ray to hit, so the pointer methods are called
    // directly.
    auto* tap = desk->AddComponent<OnClickEvent>();
    tap->onClickEventType = c.type;
    env.h().Step();
    // Taken before the tap because the log is shared by the cases; an unchanged size then shows
    // that the desk recorded no link.
    const size_t linked = HomeTapLinks::calls.Lines().size();
    tap->OnPointerDown();
    env.h().Advance(0.05);
    tap->OnPointerUp();
    if (*c.link) {
      EXPECT_EQ(HomeTapLinks::calls.Lines().back(), c.link);
    } else {
      EXPECT_EQ(HomeTapLinks::calls.Lines().size(), linked);
      env.h().Advance(0.6);
      EXPECT_TRUE(panels->assistant_panel->IsShown());
      panels->assistant_panel->Close();
      env.h().Advance(0.6);
    }
    eng::GameObject::Destroy(desk);
  }
  // The cattery reports its tutorial step once it has slid open.
  env.h().Advance(0.6);
  // `back()` is the latest call, so this relies on the cattery being the last case tapped.
  EXPECT_EQ(TutorialManager::Instance->calls.Lines().back(), "CompleteTutorial 24");
}

}  // namespace
