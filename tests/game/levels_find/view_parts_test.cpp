// The smaller parts of a find level: the tips line, the 9:16 banner layout, the prop reminder,
// the picture-and-text notice and the stand-alone countdown label.
#include <gtest/gtest.h>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/levels/find/crop_time.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/ui/game_prefabs.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// Drives the small parts of a find level and reads back what a player would see. The fixture boots
// a whole game with level 2 as its package, enters it, and only then takes the view controller
// from its singleton. Because the entry is asserted in SetUp, a level that does not open ends the
// test before its body runs. Each fixture test then moves time on by hand with Advance, so a delay
// is checked just before and just after it falls due. The last two tests need no level: they build
// one prefab on a bare harness and call it directly.
class FindViewParts : public ::testing::Test {
 protected:
  void SetUp() override {
    game.packages.Put(2, Package(2, FourItems()));
    game.Boot();
    ASSERT_TRUE(game.OpenAndPlay(2));
    view = GameViewController::Instance.get();
  }
  FindGame game;
  GameViewController* view = nullptr;
};

TEST_F(FindViewParts, TheTipsLineTurnsOverThroughAllEightAndWraps) {
  view->CancelInvoke("ChangeContent");  // stepped by hand here
  view->InitLoopTip();
  EXPECT_TRUE(view->startLoop);
  EXPECT_EQ(view->bottomText->text(), "使用道具可以快速找到物品");
  // Turn i must show entry i % 8: turns 1 to 7 show entries 1 to 7, and turn 8 comes back to entry
  // 0.
  for (int i = 1; i <= 8; ++i) {
    view->ChangeContent();
    // Runs slightly past the length of one flip, so the text is read after the turn has ended and
    // not halfway through it.
    game.h().Advance(GameViewController::kTipFlipSeconds + 0.05);
    EXPECT_EQ(view->bottomText->text(), view->loopContentArray[static_cast<size_t>(i % 8)]) << i;
  }
  EXPECT_EQ(view->bottomText->transform()->localScale().y, 1);
  // A text that is not one of the loop's tips must survive a turn: half a second after
  // ChangeContent it still stands, so the loop does not overwrite what others put on the line.
  view->bottomText->SetText("别的文字");
  view->ChangeContent();
  game.h().Advance(0.5);
  EXPECT_EQ(view->bottomText->text(), "别的文字");
}

TEST_F(FindViewParts, TheBannerLayoutAppliesOnlyToNineBySixteen) {
  eng::RectTransform* top = view->TopUI_rect.get();
  const eng::Vec2 before = top->anchoredPosition();
  // 1080 x 2400 is 9:20, so the call must leave position and scale alone; 1080 x 1920 further down
  // reduces to exactly 9:16 and must change both.
  eng::App::Current()->GetSystem<eng::Screen>()->Set(1080, 2400, 96);
  view->GameBannerAdaptation();
  EXPECT_EQ(top->anchoredPosition(), before);
  EXPECT_EQ(view->CenterBG_rect->localScale().x, 1);
  eng::App::Current()->GetSystem<eng::Screen>()->Set(1080, 1920, 96);
  view->GameBannerAdaptation();
  EXPECT_EQ(top->anchoredPosition().x, before.x);
  // The height is checked against a fixed value and not as a shift from the old one, while x must
  // keep what it had.
  EXPECT_EQ(top->anchoredPosition().y, 211);
  EXPECT_FLOAT_EQ(view->CenterBG_rect->localScale().x, 0.84f);
  EXPECT_FLOAT_EQ(view->CenterBG_rect->localScale().y, 0.84f);
}

TEST_F(FindViewParts, TheReminderComesFifteenSecondsAfterTheLastRightTapForFiveSeconds) {
  TopUIController* top = TopUIController::instance.get();
  eng::GameObject* reminder = top->TipsUseProp->gameObject();
  // Longer than the fifteen-second wait, so a reminder timed from the start of the level would
  // already be up.
  game.h().Advance(20);
  EXPECT_FALSE(reminder->activeSelf());  // none before the first right tap
  game.TapPiece("cup");
  game.h().Advance(10);
  game.TapPiece("key");  // starts the wait again
  // The cup's own wait would have ended about 5 s after the key was tapped. Still hidden at 14 s
  // and shown at 15.1 s proves that the wait counts from the second tap.
  game.h().Advance(14);
  EXPECT_FALSE(reminder->activeSelf());
  game.h().Advance(1.1);
  EXPECT_TRUE(reminder->activeSelf());
  // It sits clear of the timer's digits and of the magnifier it points at.
  const eng::Rect tips = top->TipsUseProp->ScreenRect(nullptr);
  for (eng::RectTransform* other :
       {eng::RectOf(top->timerGroup.get()), eng::RectOf(top->PropButton.get())}) {
    ASSERT_TRUE(other);
    EXPECT_FALSE(tips.Overlaps(other->ScreenRect(nullptr))) << other->gameObject()->name();
  }
  game.h().Advance(0.5);
  EXPECT_LT(top->TipsUseProp->localScale().x, 1);  // pulsing towards 0.8
  // Brings the time since the key to about 20.6 s, past the end of the reminder's five seconds at
  // 20.
  game.h().Advance(5);
  EXPECT_FALSE(reminder->activeSelf());
}

TEST_F(FindViewParts, NoReminderOnceTheLevelIsWonOrLost) {
  TopUIController* top = TopUIController::instance.get();
  eng::GameObject* reminder = top->TipsUseProp->gameObject();
  // Won: the last right tap would have called the reminder 15 s later, over the results.
  for (const char* item : {"cup", "key", "bell", "lamp"}) {
    game.TapPiece(item);
    // The gaps between taps stay far below fifteen seconds, so no reminder can fall due before the
    // win.
    game.h().Advance(2.5);
  }
  ASSERT_TRUE(top->IsGameFinish);
  // Looks every second and not once at the end: the reminder lasts only 5 s, so one that came at
  // 15 s would be gone again by the 25th.
  for (int s = 0; s < 25; ++s) {
    game.h().Advance(1);
    ASSERT_FALSE(reminder->activeSelf()) << s << " s after the win";
  }

  // Lost on time, a few seconds after a right tap.
  game.Press(game.results().closeButton);
  // Waits until the first level's data object is gone, so that the second entry does not meet the
  // level being left.
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  ASSERT_TRUE(game.OpenAndPlay(2));
  // The controller and its reminder are fetched anew, since the earlier pointers belong to the
  // level that was closed.
  top = TopUIController::instance.get();
  reminder = top->TipsUseProp->gameObject();
  // The tap comes about 5 s before the end and the clock runs out while its wait is pending. The
  // reminder would be due 15 s after the tap, and the loop below watches from about 6 s to 21 s
  // after it.
  game.h().Advance(TopUIController::kLevelSeconds - 5);
  game.TapPiece("cup");
  game.h().Advance(6);
  ASSERT_TRUE(top->timedOut());
  for (int s = 0; s < 15; ++s) {
    game.h().Advance(1);
    ASSERT_FALSE(reminder->activeSelf()) << s << " s after the time-out";
  }
}

// A harness with the game's prefabs over the built content.
eng::Prefabs* InstallPrefabs(eng::Harness& h) {
  eng::InstallUi(h.app());
  h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  return game_prefabs::Install(h.app());
}

TEST(GameTipsPanel, ShowsWhatItIsGivenAndItsButtonClosesIt) {
  eng::Harness h;
  eng::Prefabs* prefabs = InstallPrefabs(h);
  auto* panel = prefabs->InstantiateAs<GameTipsPanel>("Prefabs/Find/GameTipsPanel", nullptr);
  ASSERT_TRUE(panel);
  eng::GameObject* root = panel->gameObject();
  eng::UiImage* icon = panel->icon.get();
  eng::Text* text = panel->text.get();
  eng::Button* button = panel->back.get();
  ASSERT_TRUE(icon && text && button);
  // A marker text, so that the first InitPanel can be seen to leave it alone.
  text->SetText("旧的");
  root->SetActive(true);  // wakes with its fields set
  root->SetActive(false);

  // Two by two pixels of four bytes each make the 16 bytes of the buffer.
  auto sprite = eng::Sprite::FromImage(eng::Image{2, 2, eng::PixelBuffer(16, 255)}, "hint");
  panel->InitPanel(sprite, "");
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(icon->sprite(), sprite);
  EXPECT_EQ(text->text(), "旧的");  // no text given: the old one stays
  // The mirror of the call above: a null sprite keeps the former picture while the text changes,
  // so each argument counts by itself.
  panel->InitPanel(nullptr, "找到小猫");
  EXPECT_EQ(icon->sprite(), sprite);
  EXPECT_EQ(text->text(), "找到小猫");
  button->Press();
  EXPECT_FALSE(root->activeSelf());
}

TEST(CropTime, CountsDownAtItsSpeedAndHidesWhenDone) {
  // 3723.9 s is 3600 + 120 + 3.9, and the fraction is dropped, not rounded up to 04.
  EXPECT_EQ(CropTime::Format(3723.9f), "01:02:03");
  EXPECT_EQ(CropTime::Format(0), "00:00:00");
  EXPECT_EQ(CropTime::Format(-4), "00:00:00");
  eng::Harness h;
  eng::InstallUi(h.app());
  eng::Prefabs* prefabs = InstallPrefabs(h);
  // The component's nameText and timeText name the child objects that carry the two labels, so
  // they must match the children's names.
  prefabs->Define("Test/CropTime", eng::PrefabJson::parse(R"({
      "name": "Crop", "rect": {"anchor": [0.5, 0.5], "size": [300, 100]},
      "components": [{"type": "CropTime", "nameText": "Name", "timeText": "Time"}],
      "children": [
        {"name": "Name", "rect": {"anchor": [0.5, 1], "size": [300, 40]},
         "components": [{"type": "Text", "size": 30}]},
        {"name": "Time", "rect": {"anchor": [0.5, 0], "size": [300, 40]},
         "components": [{"type": "Text", "size": 30}]}
      ]})"));
  auto* crop = prefabs->InstantiateAs<CropTime>("Test/CropTime", nullptr);
  ASSERT_TRUE(crop);
  eng::GameObject* go = crop->gameObject();
  eng::Text* name = crop->nameText.get();
  eng::Text* time = crop->timeText.get();
  ASSERT_TRUE(name && time);
  crop->InitCrop("活动", 10);
  EXPECT_EQ(name->text(), "活动");
  EXPECT_EQ(time->text(), "00:00:10");
  h.Advance(1.9);  // twice as fast: 3.8 seconds gone
  // 10 - 3.8 leaves 6.2, shown as 6.
  EXPECT_EQ(time->text(), "00:00:06");
  // 5.1 s have now passed, which count as 10.2 and so exceed the 10 given: the label hides itself
  // and stops running.
  h.Advance(3.2);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(crop->running);
}

}  // namespace
