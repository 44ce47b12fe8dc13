// The magnifier prop: pointing at the next unfound item, its cool-down, the advert for a prop,
// and when it stops doing anything.
#include <gtest/gtest.h>

#include "game/levels/find/finger_touch.h"
#include "game/levels/find/pinch_zoom.h"
#include "game/timers/count_down.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::Package;

std::vector<find_test::Piece> FiveItems() {
  return {{"backdrop", 0, 0, 1000, 1600},
          {"a", -300, 400},
          {"b", 300, 400},
          {"c", 0, 0},
          {"d", -300, -400},
          {"e", 300, -400}};
}

class Magnifier : public ::testing::Test {
 protected:
  void SetUp() override {
    game.packages.Put(2, Package(2, FiveItems()));
    game.Boot();
    ASSERT_TRUE(game.OpenAndPlay(2));
    top = TopUIController::instance.get();
  }
  int Props() { return game.store().GetTipsProp(); }
  void Press() {
    top->PropButton->Press();
    game.h().Step();
  }
  void PressAndCool() {
    Press();
    game.h().Advance(TopUIController::kHintCooldown + 0.05);
  }
  std::vector<bool> Pointed() {
    std::vector<bool> out;
    for (auto& cell : top->topScrapListObj) out.push_back(cell->isShowTips);
    return out;
  }
  FindGame game;
  TopUIController* top = nullptr;
};

TEST_F(Magnifier, PointsAtTheFirstUnfoundCellAndCoolsDownForThreeSeconds) {
  const int before = Props();
  ASSERT_GT(before, 1);
  Press();
  EXPECT_EQ(Props(), before - 1);
  // The strip's first cell is the file's last item; its piece is child 1 of the container.
  EXPECT_EQ(Pointed(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(FindGame::Piece("e")->tipsAnimation->playing());
  EXPECT_FALSE(FindGame::Piece("d")->tipsAnimation->playing());
  EXPECT_EQ(game.Events("Prop_Use").back()["properties"]["LevelName"], "look_2");
  // A second press within the cool-down does nothing.
  game.h().Advance(2.9);
  Press();
  EXPECT_EQ(Props(), before - 1);
  EXPECT_GT(top->hintCD->fillAmount(), 0);
  game.h().Advance(0.2);
  EXPECT_FALSE(top->clickHint);
  Press();
  EXPECT_EQ(Props(), before - 2);
  EXPECT_EQ(Pointed(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(Magnifier, LocksThePictureUntilTheNextFoundItemLands) {
  PressAndCool();
  EXPECT_TRUE(top->fingerTouch->Isopen);
  EXPECT_TRUE(top->pinchZoom->Isopen);
  game.TapPiece("a");
  game.h().Advance(2.4);
  EXPECT_FALSE(top->fingerTouch->Isopen);
  EXPECT_FALSE(top->pinchZoom->Isopen);
}

TEST_F(Magnifier, AfterPointingAtTheLastCellItIgnoresPresses) {
  game.store().SetTipsProp(10);
  for (int i = 0; i < 5; ++i) PressAndCool();
  EXPECT_TRUE(top->finish);
  EXPECT_EQ(Pointed(), std::vector<bool>(5, true));
  const int left = Props();
  PressAndCool();
  EXPECT_EQ(Props(), left);
}

TEST_F(Magnifier, SpendsAPropForNothingWhenEveryRemainingItemWasPointedAt) {
  game.store().SetTipsProp(10);
  // Point at the first four cells (e, d, c, b), then find the last cell's item (a) by tapping.
  for (int i = 0; i < 4; ++i) PressAndCool();
  game.TapPiece("a");
  game.h().Advance(2.4);
  const int left = Props();
  PressAndCool();
  EXPECT_EQ(Props(), left - 1);
  EXPECT_FALSE(top->finish);
  EXPECT_FALSE(top->topScrapListObj.back()->isShowTips);
}

TEST_F(Magnifier, WithNoPropsItPausesTheTimerForAnAdvertThatPaysOneProp) {
  game.store().SetTipsProp(-Props());
  top->UpadtaPropNum();
  EXPECT_TRUE(top->hintAd->activeSelf());
  EXPECT_FALSE(top->propNum->gameObject()->activeSelf());
  CountDown* timer = top->countDown.get();
  ASSERT_TRUE(timer->isOpen);
  Press();
  EXPECT_FALSE(timer->isOpen);  // paused while the advert plays
  EXPECT_TRUE(top->clickHint);  // the cool-down runs for this press too
  game.h().Advance(1.0);        // the advert runs to its end
  EXPECT_EQ(Props(), 1);
  EXPECT_TRUE(timer->isOpen);
  EXPECT_FALSE(top->hintAd->activeSelf());
  EXPECT_EQ(top->propNum->text(), "1");
  // The prop is not used by itself.
  EXPECT_EQ(Pointed(), std::vector<bool>(5, false));
}

TEST_F(Magnifier, AtNearNormalSizeItOnlyResetsTheScale) {
  eng::RectTransform* picture = top->fingerTouch->rt.get();
  picture->SetLocalScale({1.05f, 1.05f, 1});
  game.h().Step();
  Press();
  EXPECT_EQ(picture->localScale().x, 1);
  EXPECT_EQ(picture->anchoredPosition(), top->fingerTouch->defaultPos);
  EXPECT_TRUE(top->topScrapListObj[0]->isShowTips);  // the hint follows at once
}

TEST_F(Magnifier, WhenZoomedInItGlidesHomeBeforeTheHint) {
  eng::RectTransform* picture = top->fingerTouch->rt.get();
  picture->SetLocalScale({3, 3, 1});
  top->fingerTouch->SetDragRange();
  picture->SetAnchoredPosition({250, -300});
  game.h().Step();
  Press();
  EXPECT_EQ(picture->localScale().x, 1);
  EXPECT_FALSE(top->topScrapListObj[0]->isShowTips);
  game.h().Advance(0.5);
  EXPECT_NE(picture->anchoredPosition(), top->fingerTouch->defaultPos);
  game.h().Advance(0.3);
  EXPECT_EQ(picture->anchoredPosition(), top->fingerTouch->defaultPos);
  EXPECT_TRUE(top->topScrapListObj[0]->isShowTips);
}

}  // namespace
