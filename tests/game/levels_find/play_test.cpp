// Playing a find level: how it is built, what a tap does, the found-item flight, the win and the
// timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/daily/task_manager.h"
#include "game/guidance/tutorial_button.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/finger_touch.h"
#include "game/timers/count_down.h"
#include "game/ui/base_static_anim.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// The task reports the task manager has heard, in order.
std::vector<std::string> TaskReports() {
  std::vector<std::string> out;
  for (const ShellCall& c : TaskManager::Instance->calls.calls())
    if (c.name == "TriggerTask") out.push_back(c.detail);
  return out;
}

// The tutorial moments the tutorial has been told of, in order.
std::vector<std::string> TutorialMoments() {
  std::vector<std::string> out;
  for (const ShellCall& c : TutorialManager::Instance->calls.calls())
    if (c.name == "TriggerTutorial" && c.detail != "EnterMainScene") out.push_back(c.detail);
  return out;
}

int CountNamed(eng::Transform* parent, const std::string& name) {
  int n = 0;
  for (eng::Transform* c : parent->children())
    if (c->gameObject()->name() == name && !c->gameObject()->destroyQueued()) ++n;
  return n;
}

class FindPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    game.packages.Put(1, Package(1, FourItems()));
    game.packages.Put(2, Package(2, FourItems()));
    game.Boot();
  }
  // Taps an item and lets its flight land.
  void Find(const std::string& name) {
    game.TapPiece(name);
    game.h().Advance(2 * 0.75 + 0.75 + 0.1);
  }
  eng::Transform* View() { return GameViewController::Instance->transform(); }
  FindGame game;
};

TEST_F(FindPlay, BuildsTheBackdropFirstAndTheTargetsInReverseFileOrder) {
  ASSERT_TRUE(game.OpenAndPlay(1));
  GameViewController* view = GameViewController::Instance.get();
  std::vector<std::string> strip;
  for (auto& item : view->scollViewList) strip.push_back(item->Name);
  EXPECT_EQ(strip, (std::vector<std::string>{"lamp", "bell", "key", "cup"}));
  auto pieces = view->Pieces();
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0]->scrapName, "backdrop");
  for (size_t k = 0; k < strip.size(); ++k) {
    // Target k of the strip is the container's child k + 1, and its cell is cell k.
    EXPECT_EQ(pieces[k + 1]->scrapName, strip[k]);
    EXPECT_EQ(TopUIController::instance->topScrapListObj[k]->itemName, strip[k]);
  }
  // Placed at the layout position and shown at the picture's own size.
  ScrapItem* cup = FindGame::Piece("cup");
  EXPECT_EQ(cup->transform()->localPosition().x, 200);
  EXPECT_EQ(cup->transform()->localPosition().y, 300);
  EXPECT_EQ(cup->scrapImage->size(), (eng::Vec2{60, 60}));
  EXPECT_EQ(FindGame::Piece("backdrop")->scrapImage->size(), (eng::Vec2{1000, 1600}));
}

TEST_F(FindPlay, AWrongTapLocksEveryTapForOneSecond) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.TapBackdrop({0, -20});
  EXPECT_EQ(CountNamed(View(), "ClickFailed"), 1);
  EXPECT_TRUE(GameViewController::Instance->IsClick);
  game.TapBackdrop({0, -20});  // within the second: ignored
  EXPECT_EQ(CountNamed(View(), "ClickFailed"), 1);
  game.TapPiece("cup");  // a right tap is ignored too
  EXPECT_FALSE(FindGame::Piece("cup")->isCompleted);
  EXPECT_FALSE(FindGame::Cell("cup")->Unlock);

  game.h().Advance(1.0);
  EXPECT_FALSE(GameViewController::Instance->IsClick);
  EXPECT_EQ(CountNamed(View(), "ClickFailed"), 0);  // the mark goes with the lock
  game.TapPiece("cup");
  EXPECT_TRUE(FindGame::Piece("cup")->isCompleted);
  EXPECT_EQ(CountNamed(View(), "ClickCorrect"), 1);
  EXPECT_FALSE(GameViewController::Instance->IsClick);  // a right tap locks nothing
}

TEST_F(FindPlay, AFoundItemFliesToItsCellAndIsDeadToFurtherTaps) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.TapPiece("key");
  ScrapItem* key = FindGame::Piece("key");
  TopScrapItem* cell = FindGame::Cell("key");
  EXPECT_TRUE(key->isCompleted);
  EXPECT_TRUE(cell->Unlock);  // at the moment of the tap
  EXPECT_FALSE(cell->landed());
  EXPECT_EQ(key->scrapImage->parent(), TopUIController::instance->transferStation.get());
  // The pop and the flight take 2.25 s.
  game.h().Advance(2.0);
  EXPECT_FALSE(cell->landed());
  game.h().Advance(0.4);
  EXPECT_TRUE(cell->landed());
  EXPECT_FALSE(key->scrapImage->gameObject()->activeSelf());

  game.TapPiece("key");  // where it was: now the backdrop is there
  game.h().Advance(1.1);
  int correctMarks = CountNamed(View(), "ClickCorrect");
  key->OnClickEvent();  // the item itself, tapped again
  EXPECT_EQ(CountNamed(View(), "ClickCorrect"), correctMarks);
  EXPECT_FALSE(GameViewController::Instance->IsClick);
}

TEST_F(FindPlay, AFoundItemPopsToTwiceTheSizeItHadOnScreenAndBack) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  eng::RectTransform* key = FindGame::Piece("key")->scrapImage.get();
  const float before = key->ScreenRect(nullptr).width;
  // The picture is fitted to the screen, so the piece is not drawn at its own size.
  ASSERT_GT(std::abs(before - key->size().x), 1.0f);
  game.TapPiece("key");
  EXPECT_NEAR(key->ScreenRect(nullptr).width, before, 0.1f * before);  // no jump on the tap
  game.h().Advance(BaseStaticAnim::kLookingHalfSeconds - 4.0 / 60);
  EXPECT_NEAR(key->ScreenRect(nullptr).width, 2 * before, 0.1f * before);
  game.h().Advance(BaseStaticAnim::kLookingHalfSeconds);
  EXPECT_NEAR(key->ScreenRect(nullptr).width, before, 0.1f * before);
}

TEST_F(FindPlay, TheStripScrollsToShowTheFoundItemsCellWhole) {
  std::vector<find_test::Piece> pieces = {{"backdrop", 0, 0, 1000, 1600}};
  for (int i = 0; i < 8; ++i) pieces.push_back({"item" + std::to_string(i), -350.0f + i * 100, 0});
  game.packages.Put(3, Package(3, pieces));
  ASSERT_TRUE(game.OpenAndPlay(3));
  TopUIController* top = TopUIController::instance.get();
  eng::Rect view = top->topScrollRect->viewport()->ScreenRect(nullptr);
  // The strip runs from the last item of the file to the first: item7 is the first cell of 8,
  // item5 the third, item0 the last.
  for (const char* item : {"item5", "item7", "item0"}) {
    SCOPED_TRACE(item);
    game.TapPiece(item);
    game.h().Advance(1.6);  // after the pop, before the flight
    eng::Rect cell = eng::RectOf(FindGame::Cell(item))->ScreenRect(nullptr);
    EXPECT_GE(cell.xMin(), view.xMin() - 0.5f);
    EXPECT_LE(cell.xMax(), view.xMax() + 0.5f);
    // And no cell is shown cut at the left edge.
    for (auto& other : top->topScrapListObj) {
      eng::Rect r = eng::RectOf(other.get())->ScreenRect(nullptr);
      if (r.xMax() > view.xMin() + 0.5f && r.xMin() < view.xMin())
        ADD_FAILURE() << other->itemName << " cut at the left edge";
    }
    game.h().Advance(1.0);
  }
  // The first cell, once scrolled to, starts the strip again: nothing of it is cut.
  EXPECT_FLOAT_EQ(top->StripPositionOf(0), 0);
}

TEST_F(FindPlay, ADesktopWheelPinchZoomsAndIsNeverATap) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  eng::Input* input = eng::Input::Get();
  ScrapItem* backdrop = FindGame::Piece("backdrop");
  eng::Vec2 at = FindGame::Centre(backdrop->scrapImage.get()) + eng::Vec2{0, -30};
  input->PushMouseMove(at);
  input->PushMouseWheel({0, 1}, /*ctrlHeld=*/true);  // one notch: its fingers barely move
  game.h().Advance(0.6);                             // the pinch ends by itself
  EXPECT_EQ(CountNamed(View(), "ClickFailed"), 0);
  EXPECT_FALSE(GameViewController::Instance->IsClick);
  for (int i = 0; i < 6; ++i) {
    input->PushMouseWheel({0, 1}, true);
    game.h().Step(2);
  }
  game.h().Advance(0.6);
  EXPECT_GT(TopUIController::instance->fingerTouch->rt->localScale().x, 1.5f);
  EXPECT_EQ(CountNamed(View(), "ClickFailed"), 0);
  game.TapPiece("cup");  // and taps work again afterwards
  EXPECT_TRUE(FindGame::Piece("cup")->isCompleted);
}

TEST_F(FindPlay, OnLevelOneEachPieceShowsTheTutorialWhereItIsAndItsTapCompletesItsStep) {
  auto targets = [] {
    std::vector<std::string> out;
    for (const ShellCall& c : TutorialManager::Instance->calls.calls())
      if (c.name == "SetTutorialTran" && c.detail.ends_with(" Picture")) out.push_back(c.detail);
    return out;
  };
  ASSERT_TRUE(game.OpenAndPlay(1));
  game.h().Step();
  // Markers go by the file order of the layout (the list's own marker aside); the backdrop has
  // none and no piece gets 106.
  std::vector<std::string> pieces = targets();
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<std::string>{
                        "BeginnerGuidance 107 Picture", "BeginnerGuidance 108 Picture",
                        "BeginnerGuidance 109 Picture", "BeginnerGuidance 110 Picture"}));
  Find("key");
  EXPECT_EQ(TutorialManager::Instance->calls.Lines().back(), "CompleteTutorial 108");
}

TEST_F(FindPlay, OtherLevelsMarkNothingForTheTutorial) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  game.h().Step();
  for (const std::string& line : TutorialManager::Instance->calls.Lines())
    EXPECT_FALSE(line.ends_with(" Picture")) << line;  // the list's cell may be marked
  for (ScrapItem* piece : GameViewController::Instance->Pieces())
    EXPECT_FALSE(piece->GetComponent<TutorialButton>()->enabled());
}

TEST_F(FindPlay, LevelOneHasNoTimerAndItsWinReportsZeroSeconds) {
  ASSERT_TRUE(game.OpenAndPlay(1));
  EXPECT_TRUE(TopUIController::instance->countDown->countDownName.empty());
  EXPECT_EQ(TutorialMoments(), (std::vector<std::string>{"EnterFindGameScene"}));
  for (const char* name : {"cup", "key", "bell", "lamp"}) Find(name);
  EXPECT_TRUE(TopUIController::instance->IsGameFinish);
  EXPECT_FALSE(game.results().IsShown());
  EXPECT_TRUE(TaskReports().empty());  // the win counts when its panel comes
  game.h().Advance(TopUIController::kWinDelay + 0.6);
  EXPECT_TRUE(game.results().IsShown());
  EXPECT_EQ(TaskReports(), (std::vector<std::string>{"Level_Find 1"}));
  EXPECT_EQ(TutorialMoments(), (std::vector<std::string>{"EnterFindGameScene", "FindGameFinish"}));
  EXPECT_TRUE(game.results().winPanel->activeSelf());
  auto wins = game.Events("Succeed_Times_Level");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0]["properties"]["level_name"], "Look1");
  EXPECT_EQ(wins[0]["properties"]["Time"], 0);
}

TEST_F(FindPlay, TheTimerRunsNinetySecondsAndLosesTheLevel) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  CountDown* timer = TopUIController::instance->countDown.get();
  EXPECT_EQ(timer->countDownName, "FindGame");
  EXPECT_EQ(timer->shownText(), "01:30");
  game.h().Advance(30);
  EXPECT_EQ(timer->shownText(), "01:00");
  EXPECT_FALSE(game.results().IsShown());
  game.h().Advance(60.5);
  EXPECT_TRUE(TopUIController::instance->timedOut());
  EXPECT_FALSE(timer->isOpen);
  game.h().Advance(0.6);
  EXPECT_TRUE(game.results().IsShown());
  EXPECT_TRUE(game.results().failPanel->activeSelf());
  auto losses = game.Events("Fail_Level");
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses[0]["properties"]["LevelName"], "Look2");
  EXPECT_FALSE(losses[0]["properties"].contains("level_name"));
}

TEST_F(FindPlay, AWinCanFollowTheTimeOutWithoutCountingThePanelTwice) {
  ASSERT_TRUE(game.OpenAndPlay(2));
  for (const char* name : {"cup", "key", "bell"}) Find(name);
  const int openBefore = game.panels().OpenPanelNum;
  game.h().Advance(90 - 3 * 2.35 - 1.6);  // the last item is tapped just before the time is up
  game.TapPiece("lamp");
  game.h().Advance(1.5);
  ASSERT_TRUE(game.results().IsShown());
  EXPECT_TRUE(game.results().failPanel->activeSelf());
  game.h().Advance(2.5);  // the lamp lands, and 1.2 s later the win
  EXPECT_TRUE(game.results().winPanel->activeSelf());
  EXPECT_FALSE(game.results().failPanel->activeSelf());
  EXPECT_EQ(game.panels().OpenPanelNum, openBefore + 1);
  EXPECT_EQ(game.store().GetLookLevel(), 3);
  EXPECT_EQ(TaskReports(), (std::vector<std::string>{"Level_Find 1"}));  // the loss counts nothing
}

}  // namespace
