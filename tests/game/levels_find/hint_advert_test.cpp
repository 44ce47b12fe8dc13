// The hint prop's advert as the player meets it when no video can be had: none in stock, an SDK
// that failed to start, a video that will not play, against one that plays. The player has no
// prop left and taps the prop button in a running level.
#include <gtest/gtest.h>

#include <ostream>

#include "game/timers/count_down.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

struct Case {
  const char* name;
  sdk::AdSettings ads;
  bool noAdvertPrompt;  // the "no video" prompt comes up
  int propsAfter;
  size_t finishedAdverts;  // "FinishAD" events
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class HintAdvert : public ::testing::TestWithParam<Case> {};

TEST_P(HintAdvert, TappingThePropButtonWithNoPropsLeft) {
  const Case& c = GetParam();
  FindGame game(c.ads);
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  ASSERT_TRUE(game.OpenAndPlay(2));
  TopUIController* top = TopUIController::instance.get();
  game.store().SetTipsProp(-game.store().GetTipsProp());
  top->UpadtaPropNum();
  ASSERT_TRUE(top->hintAd->activeSelf());  // the button shows its advert mark

  game.Tap(FindGame::Centre(eng::RectOf(top->PropButton.get())));
  game.h().Advance(1.5);

  IAAPanel* prompt = game.panels().iaa_panel.get();
  EXPECT_EQ(game.PromptShows(ItemType::AD), c.noAdvertPrompt);
  if (c.noAdvertPrompt) {
    EXPECT_EQ(prompt->title->text(), "暂无视频");
    EXPECT_TRUE(prompt->okButton->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(game.store().GetTipsProp(), c.propsAfter);
  EXPECT_EQ(top->propNum->gameObject()->activeSelf(), c.propsAfter > 0);
  EXPECT_TRUE(top->countDown->isOpen);  // the level clock runs again in every case
  EXPECT_EQ(game.desktop->ads().showing(), sdk::AdKind::None);

  auto shown = game.Events("ShowAD");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["properties"]["ad_type"], "Prop_Find");
  EXPECT_EQ(game.Events("FinishAD").size(), c.finishedAdverts);

  if (c.noAdvertPrompt) {
    // Confirming closes the prompt and leaves the player in the level.
    game.Tap(FindGame::Centre(eng::RectOf(prompt->okButton.get())));
    game.h().Advance(1);
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_TRUE(LoadLevelData::instance);
    EXPECT_FALSE(TopUIController::instance->IsGameFinish);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SdkConditions, HintAdvert,
    ::testing::Values(
        Case{"NoFill", {.videoSeconds = 0.5, .adFillRate = 0}, true, 0, 0},
        Case{"InitialisationFailed", {.videoSeconds = 0.5, .initFailRate = 1}, true, 0, 0},
        Case{"PlayError", {.videoSeconds = 0.5, .playErrorRate = 1}, false, 0, 0},
        Case{"Filled", {.videoSeconds = 0.5}, false, 1, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
