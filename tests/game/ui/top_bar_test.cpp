// The top bar: counters, where flying icons land, amount pops, the stamina marker, the fold-out
// and screen fitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/timers/physical_power_manager.h"
#include "game/ui/add_nums_text.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

// Exercises the top bar on the main scene that Shell builds. The tests change the store, send the
// shared notice or tap a button, let frames or seconds pass through the harness, and then read
// texts, positions and active flags back from TopCanvasManager. A store change does not reach the
// counters by itself, so the order of change, notice or delay, and reading matters. PopOf supports
// the pop test by finding the pop of one item kind, and gives null when the bar has none.
AddNumsText* PopOf(TopCanvasManager* top, ItemType kind) {
  for (auto& ref : top->addNumsTexts)
    if (ref && ref->itemType == kind) return ref.get();
  return nullptr;
}

TEST(TopBar, CountersShowTheStoreAndRedrawOnTheSharedNotice) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_TRUE(s.top && s.store);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), std::to_string(s.store->GetPhysicalPower()) + "/30");
  EXPECT_EQ(s.Text(s.top->star_text), std::to_string(s.store->GetStar()));
  EXPECT_EQ(s.Text(s.top->seal_text), std::to_string(s.store->GetGemstone()));
  EXPECT_EQ(s.Text(s.top->satisfaction_text), std::to_string(s.store->GetHeart()));

  s.store->SetGemstone(7, DataSource::None);
  const std::string before = s.Text(s.top->seal_text);
  EXPECT_NE(before, std::to_string(s.store->GetGemstone()));  // stale until the notice
  MesCallBack::Refresh();
  EXPECT_EQ(s.Text(s.top->seal_text), std::to_string(s.store->GetGemstone()));

  // A destroyed bar leaves the notice, which still reaches everyone else.
  const void* bar = s.top;
  // The bar's own address is its listener key. It was saved before the destruction and is only
  // compared afterwards, never dereferenced.
  EXPECT_TRUE(MesCallBack::Instance->refreshText.Contains(bar));
  eng::GameObject::Destroy(s.top->gameObject());
  // The check comes a frame later, so it does not demand that the listener is removed inside
  // Destroy itself.
  env.h().Step();
  EXPECT_FALSE(MesCallBack::Instance->refreshText.Contains(bar));
  int heard = 0;
  MesCallBack::Instance->refreshText.Add(&heard, [&] { ++heard; });
  MesCallBack::Refresh();
  EXPECT_EQ(heard, 1);
}

TEST(TopBar, StaminaShowsItsLimitAndTheTimeToTheNextPoint) {
  GameTestEnv env;
  Shell s(env);
  eng::Text* next = s.top->physicalPowerTime_text.get();
  ASSERT_TRUE(next);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), "30/30");
  EXPECT_FALSE(next->gameObject()->activeInHierarchy());  // full: nothing to wait for

  // The amount is a change and not a new total: 30 - 18 leaves the 12 expected below.
  s.store->SetPhysicalPower(-18, true, DataSource::None);  // entering levels, say
  PhysicalPowerManager::Instance->StartRecoveryTime();
  MesCallBack::Refresh();
  env.h().Advance(1.05);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), "12/30");
  ASSERT_TRUE(next->gameObject()->activeInHierarchy());
  const std::string first = next->text();
  // About 1.05 s of the minute has gone. The remaining 58.95 s reads 00:58 when cut off and 00:59
  // when rounded up, so both are accepted.
  EXPECT_TRUE(first == "00:59" || first == "00:58") << first;
  env.h().Advance(2);
  EXPECT_NE(next->text(), first);  // it counts down
  // This makes 1.05 + 2 + 60 = 63.05 s since recovery started, enough for one point but not for
  // two. The counter must follow as well, although the test sends no notice this time.
  env.h().Advance(60);
  EXPECT_EQ(s.store->GetPhysicalPower(), 13);
  EXPECT_EQ(s.Text(s.top->physicalPower_text), "13/30");
}

TEST(TopBar, EveryTargetIsLargeEnoughAndClearOfTheOthersAndOfTheEdges) {
  GameTestEnv env;
  Shell s(env);  // 1080 x 1920: one canvas unit to a pixel
  env.h().Step();
  const eng::Rect screen{0, 0, 1080, 1920};
  struct Shape {
    std::string name;
    eng::Rect rect;
  };
  std::vector<Shape> shapes;
  for (auto* b : s.top->gameObject()->GetComponentsInChildren<eng::Button>()) {
    eng::Rect r = eng::RectOf(b)->ScreenRect(nullptr);
    // With one canvas unit to a pixel, 88 holds in both units. On another screen size the bound
    // would need scaling.
    EXPECT_GE(r.width, 88) << b->gameObject()->name();
    EXPECT_GE(r.height, 88) << b->gameObject()->name();
    shapes.push_back({b->gameObject()->name(), r});
  }
  // The counters and their icons, which sit in one row with the stamina's "+".
  for (eng::RectTransform* icon : {s.top->m_power.get(), s.top->m_star.get(),
                                   s.top->m_Diamond.get(), s.top->m_satisfaction.get()}) {
    shapes.push_back({icon->gameObject()->name(), icon->ScreenRect(nullptr)});
    // The parent is recorded too, because the icon's rectangle need not cover the counter it sits
    // in. The cast is unchecked, so the parent of each icon has to be a RectTransform.
    shapes.push_back({icon->parent()->gameObject()->name(),
                      static_cast<eng::RectTransform*>(icon->parent())->ScreenRect(nullptr)});
  }
  // Only the left and right edges are checked, with a margin of 8 pixels: each shape must lie
  // between x = 8 and x = 1072.
  for (const Shape& a : shapes) {
    EXPECT_GE(a.rect.xMin(), screen.xMin() + 8) << a.name;
    EXPECT_LE(a.rect.xMax(), screen.xMax() - 8) << a.name;
  }
  // The "+" keeps its distance from everything in its row.
  eng::Rect plus = eng::RectOf(s.top->physicalPowerPlus_button.get())->ScreenRect(nullptr);
  // Widened by 8 on either side, hence 16 on the width, and not at all vertically. A button at x
  // 300 with width 90 is tested as the span from 292 to 398.
  eng::Rect around{plus.x - 8, plus.y, plus.width + 16, plus.height};
  for (const Shape& a : shapes) {
    // The "+" was collected with the other buttons and would overlap itself. The match is by name,
    // so another shape called Plus would be skipped as well.
    if (a.name == "Plus") continue;
    EXPECT_FALSE(around.Overlaps(a.rect)) << a.name;
  }
}

TEST(TopBar, FlyingIconsLandOnTheirCounterAndEverythingElseOnTheHearts) {
  GameTestEnv env;
  Shell s(env);
  struct Case {
    ItemType kind;
    eng::RectTransform* anchor;
  };
  // The first four kinds have an anchor of their own. TipsProp and CatFood stand for kinds without
  // one and are expected at the satisfaction anchor.
  for (Case c : {Case{ItemType::Star, s.top->m_star.get()},
                 Case{ItemType::PhysicalPower, s.top->m_power.get()},
                 Case{ItemType::Diamond, s.top->m_Diamond.get()},
                 Case{ItemType::Satisfaction, s.top->m_satisfaction.get()},
                 Case{ItemType::TipsProp, s.top->m_satisfaction.get()},
                 Case{ItemType::CatFood, s.top->m_satisfaction.get()}}) {
    ASSERT_TRUE(c.anchor);
    // Only x and y are compared, so a difference in depth does not fail the test.
    const eng::Vec3 end = s.top->GetEndPos(c.kind), want = c.anchor->position();
    EXPECT_FLOAT_EQ(end.x, want.x) << static_cast<int>(c.kind);
    EXPECT_FLOAT_EQ(end.y, want.y) << static_cast<int>(c.kind);
  }
  // Hint props have no pop of their own: nothing pops.
  s.top->ShowGetReward(ItemType::TipsProp, 5);
  for (auto& pop : s.top->addNumsTexts) EXPECT_FALSE(pop->gameObject()->activeSelf());
}

TEST(TopBar, ASecondPopReplacesTheFirstAndEachRedrawsASecondLater) {
  GameTestEnv env;
  Shell s(env);
  // Times are counted from the first pop: the second pop comes at 0.5 s, the first redraw is due
  // at 1.0 s and read at 1.05 s, the second is due at 1.5 s and read at 1.55 s.
  AddNumsText* stars = PopOf(s.top, ItemType::Star);
  ASSERT_TRUE(stars);
  const int start = s.store->GetStar();
  // SetStar adds to the total, which is why the expected counts below are start + 5 + 3 and later
  // one more.
  s.store->SetStar(5, DataSource::None);
  s.top->ShowGetReward(ItemType::Star, 5);
  EXPECT_TRUE(stars->gameObject()->activeSelf());
  EXPECT_EQ(s.Text(stars->num_text), "+5");
  env.h().Advance(0.5);
  s.store->SetStar(3, DataSource::None);
  s.top->ShowGetReward(ItemType::Star, 3);
  EXPECT_EQ(s.Text(stars->num_text), "+3");
  EXPECT_EQ(s.Text(s.top->star_text), std::to_string(start));  // not redrawn yet
  // Now at 1.05 s. The second pop did not cancel the first one's redraw, and that redraw shows the
  // store as it is by then, with both gains: 5 + 3 = 8.
  env.h().Advance(0.55);
  EXPECT_EQ(s.Text(s.top->star_text), std::to_string(start + 8));
  // The newer pop's own redraw still comes a second after it, with the pop hidden meanwhile.
  s.store->SetStar(1, DataSource::None);
  // Now at 1.55 s. The last star was added after the first redraw, so only a second redraw can
  // bring it to the counter.
  env.h().Advance(0.5);
  EXPECT_EQ(s.Text(s.top->star_text), std::to_string(start + 9));
  EXPECT_FALSE(stars->gameObject()->activeSelf());
}

TEST(TopBar, TheStaminaMarkerDropsFadesAndComesBackBeforeTheCallback) {
  GameTestEnv env;
  Shell s(env);
  eng::UiImage* marker = s.top->subPower_trans.get();
  ASSERT_TRUE(marker);
  const eng::Vec2 rest = marker->rectTransform()->anchoredPosition();
  // The check in mid-animation wants a smaller absolute y than at rest, which could not hold if
  // the rest position were 0.
  ASSERT_NE(rest.y, 0);
  int done = 0;
  s.top->SubtractPower([&] { ++done; });
  // Stops partway, while the marker is still moving and fading and the callback must not have run.
  env.h().Advance(0.3);
  EXPECT_LT(marker->color().a, 0.75f);
  EXPECT_LT(std::abs(marker->rectTransform()->anchoredPosition().y), std::abs(rest.y));
  EXPECT_EQ(done, 0);
  // 0.75 s after the start the callback has run exactly once. Position and alpha are compared
  // exactly, so the next call begins from the same state and no drift builds up.
  env.h().Advance(0.45);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(marker->rectTransform()->anchoredPosition(), rest);
  EXPECT_EQ(marker->color().a, 1);
}

TEST(TopBar, TheFoldOutShowsAndHidesTheExtraButtons) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_FALSE(s.top->otherObjects.empty());
  auto shown = [&] {
    int n = 0;
    // Each true counts as 1. activeSelf looks at the object's own flag, so the state of its
    // parents does not affect the count.
    for (auto& go : s.top->otherObjects) n += go->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  ASSERT_TRUE(s.top->pullOpen->Press());
  EXPECT_EQ(shown(), static_cast<int>(s.top->otherObjects.size()));
  EXPECT_FALSE(s.top->pullOpenBg->activeSelf());
  EXPECT_TRUE(s.top->pullCloseBg->activeSelf());
  ASSERT_TRUE(s.top->pullClose->Press());
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(s.top->pullOpenBg->activeSelf());
}

TEST(TopBar, EachFeatureButtonTappedRaisesItsOwnCallbackOnce) {
  GameTestEnv env;
  Shell s(env);
  TopCanvasManager* top = s.top;
  // Holds the addresses of the bar's own fields rather than copies, so that the loop below can
  // recognise a row by comparing with &top->task_button.
  struct Case {
    const char* name;
    eng::Ref<eng::Button>* button;
    eng::Callbacks<>* pressed;
  };
  // The fold-out's buttons after the others, the play button last: the list it opens covers
  // the bar.
  const Case cases[] = {{"treasure", &top->treasure_button, &top->treasurePressed},
                        {"waiter", &top->waiter_button, &top->waiterPressed},
                        {"cattery", &top->cattery_button, &top->catteryPressed},
                        {"speciaPlay", &top->speciaPlay_button, &top->speciaPlayPressed},
                        {"task", &top->task_button, &top->taskPressed},
                        {"daysSingin", &top->daysSingin_button, &top->daysSinginPressed},
                        {"turnplate", &top->turnplate_button, &top->turnplatePressed},
                        {"onlineReward", &top->onlineReward_button, &top->onlineRewardPressed},
                        {"mainPlay", &top->mainPlay_button, &top->mainPlayPressed}};
  std::vector<std::string> heard;
  // All listeners share the key &heard, one on each callback. The captured name points to a string
  // literal, so it stays valid after the loop.
  for (const Case& c : cases)
    c.pressed->Add(&heard, [&heard, name = c.name] { heard.push_back(name); });

  std::vector<std::string> expected, opened;
  for (const Case& c : cases) {
    // The buttons from task on sit in the fold-out and are inactive until it opens. It is opened
    // once, before the first of them, so the order of the table matters.
    if (c.button == &top->task_button) s.Tap(top->pullOpen.get());
    ASSERT_TRUE(*c.button && (*c.button)->gameObject()->activeInHierarchy()) << c.name;
    s.Tap(c.button->get());
    expected.push_back(c.name);
    // Comparing the whole history after each tap catches a missing callback, a repeated one and
    // one raised by the wrong button.
    EXPECT_EQ(heard, expected);
    // A panel the button opened over the bar is closed again the way a player closes it.
    env.h().Advance(BasePanel::kSlideSeconds + 0.1);
    // Looks through the whole panel tree instead of expecting a certain panel, so a button that
    // opens none passes too. The slide has to be over by now, because Tap aims at the close
    // button's current place on screen.
    for (BasePanel* panel : s.panels->gameObject()->GetComponentsInChildren<BasePanel>())
      if (panel->IsShown() && panel->backButton) {
        opened.push_back(std::string(c.name) + " " + panel->gameObject()->name());
        s.Tap(panel->backButton.get());
        env.h().Advance(BasePanel::kSlideSeconds + 0.1);
        EXPECT_FALSE(panel->IsShown()) << c.name;
      }
    // This panel is handled apart because it is reached through its own Instance and uses shown()
    // and closeButton instead of the members used above. It must be closed right after the tap,
    // with no slide to wait for.
    if (SpeciaPanel* special = SpeciaPanel::Instance.get(); special && special->shown()) {
      opened.push_back(std::string(c.name) + " " + special->gameObject()->name());
      s.Tap(special->closeButton.get());
      EXPECT_FALSE(special->shown()) << c.name;
    }
  }
  // The level list is the play button's listener; the daily buttons open what they name.
  EXPECT_TRUE(FindListEnterManager::Instance->shown());
  // Each entry is the button's name, a space and the panel object's name, built the same way as in
  // the loop. Further entries and their order are not checked.
  for (const char* pair : {"speciaPlay SpeciaPanel", "task TaskPanel", "daysSingin DaysSinginPanel",
                           "turnplate TurnplatePanel", "onlineReward OnlineRewardPanel"})
    EXPECT_NE(std::find(opened.begin(), opened.end(), pair), opened.end()) << pair;
}

TEST(TopBar, OnANarrowerScreenTheBarShrinksAndSpreadsLess) {
  GameTestEnv env;
  Shell s(env, {.screenW = 1080, .screenH = 2160});
  ASSERT_FALSE(s.top->scaleTrans.empty());
  // The value matches the screen's aspect ratio relative to 1080 x 1920: (1080 / 2160) / (1080 /
  // 1920) = 0.5 / 0.5625 = 0.889.
  EXPECT_NEAR(s.top->scaleTrans[0]->localScale().x, 0.889f, 5e-4);
  eng::GameObject* probe =
      eng::GameObject::CreateWith<eng::RectTransform>("Probe", s.top->transform());
  auto* rt = static_cast<eng::RectTransform*>(probe->transform());
  rt->SetAnchoredPosition({300, 40});
  // Emptying one list and replacing the other leaves the probe as the only entry for the next
  // FitScreen call.
  s.top->scaleTrans.clear();
  s.top->PosTrans = {rt};
  s.top->FitScreen();
  // The same factor applies to the horizontal offset only: 300 x 0.889 = 266.7, while y stays at
  // 40.
  EXPECT_NEAR(rt->anchoredPosition().x, 266.7f, 0.1f);
  EXPECT_EQ(rt->anchoredPosition().y, 40);
}

}  // namespace
