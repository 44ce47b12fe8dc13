// Playing an imagination level headless from a package made in the test: what the player sees
// (items shown and hidden, the strip, the countdown, the hint, the results) and what the game
// tells and keeps (analytics, the finish key, the stamina) after taps and drags like a finger's.
#include <gtest/gtest.h>

#include "game/daily/task_manager.h"
#include "game/levels/find/game_camera_move.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/level_package_download.h"
#include "game/player/game_data_manager.h"
#include "tests/game/levels_imagination/imagination_fixture.h"

namespace {

using imagination_test::ImaginationGame;

// The gem: the key dragged onto the lock.
void OpenTheChest(ImaginationGame& g) {
  g.Drag(ImaginationGame::ScreenOf("key"), ImaginationGame::ScreenOf("lock"));
  g.TapItem("gem");
}

TEST(ImaginationPlay, TheStripFillsFromTheLeftInTheOrderThingsAreFound) {
  ImaginationGame g;
  g.PutRoom(2);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(2));
  GameImaginationController& hud = ImaginationGame::hud();
  EXPECT_EQ(hud.target_text->text(), "找出三样东西");
  ASSERT_EQ(hud.topScrapListObj.size(), 3u);
  EXPECT_EQ(g.Landed(), (std::vector<std::string>{"", "", ""}));

  g.LookThroughLensAt(ImaginationGame::Item("ghost")->transform()->position());
  g.LetLand();
  EXPECT_EQ(g.Landed(), (std::vector<std::string>{"找到了ghost", "", ""}));
  // The cupboard opens on the cat: shut door gone, open one and the cat shown.
  EXPECT_FALSE(g.Shown("cat"));
  g.TapItem("cupboard");
  EXPECT_FALSE(g.Shown("cupboard"));
  EXPECT_TRUE(g.Shown("cupboard_open") && g.Shown("cat"));
  g.TapItem("cat");
  g.LetLand();
  EXPECT_EQ(g.Landed(), (std::vector<std::string>{"找到了ghost", "找到了cat", ""}));
  // Found once only: a second tap on the cat changes nothing.
  g.TapItem("cat");
  g.LetLand();
  EXPECT_EQ(g.Landed(), (std::vector<std::string>{"找到了ghost", "找到了cat", ""}));
  EXPECT_EQ(g.game.Events("enter_level").size(), 1u);
  EXPECT_EQ(g.game.Events("enter_level")[0]["properties"]["level_name"], "imagination_2");
}

TEST(ImaginationPlay, ALensOnlyTargetIsFoundOnlyThroughTheLens) {
  ImaginationGame g;
  g.PutRoom(0);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  const eng::Vec3 ghost = ImaginationGame::Item("ghost")->transform()->position();
  struct Step {
    const char* what;
    bool lensOver;  // the lens put over the ghost first, else far from it
    bool found;
  } steps[] = {
      {"a direct tap", false, false},
      {"the lens elsewhere, the tap on the ghost", false, false},
      {"the lens over it", true, true},
  };
  ImaginationGame::Lens()->transform()->SetPosition({4, -3, 0});
  for (const Step& s : steps) {
    if (s.lensOver)
      g.LookThroughLensAt(ghost);
    else
      g.TapWorld(ghost);
    EXPECT_EQ(ImaginationGame::Item("ghost")->found(), s.found) << s.what;
  }
  // Outside the lens the ghost is not drawn at all.
  auto* sr = ImaginationGame::Item("ghost")->spriteRenderer.get();
  std::vector<eng::WorldQuad> quads;
  ImaginationGame::Lens()->transform()->SetPosition({4, -3, 0});
  sr->AppendQuads(quads);
  EXPECT_TRUE(quads.empty());
}

TEST(ImaginationPlay, TappingAToggleTwiceHidesAndShowsAgain) {
  ImaginationGame g;
  g.PutRoom(0);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  const bool expected[] = {false, true, false};
  for (bool shown : expected) {
    g.TapItem("switch");
    EXPECT_EQ(g.Shown("lamp"), shown);
  }
}

TEST(ImaginationPlay, AnItemCombinesWithItsPartnerOnceAndTheViewHoldsStillMeanwhile) {
  ImaginationGame g;
  g.PutRoom(0);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  eng::Camera* cam = ImaginationGame::LevelCamera();
  const eng::Vec3 cameraBefore = cam->transform()->position();
  const eng::Vec2 fridge = ImaginationGame::ScreenOf("fridge");
  const eng::Vec2 away = ImaginationGame::ScreenOfWorld({2.5f, -3, 0});
  eng::Input* input = eng::Input::Get();
  // Held over the fridge: the note shows, and the picture does not slide while the magnet moves.
  const eng::Vec2 start = ImaginationGame::ScreenOf("magnet");
  input->PushScriptPointer(0, eng::TouchPhase::Began, start);
  g.h().Step();
  for (int i = 1; i <= 12; ++i) {
    input->PushScriptPointer(0, eng::TouchPhase::Moved, start + (fridge - start) * (float(i) / 12));
    g.h().Step();
  }
  g.h().Step(3);
  EXPECT_FALSE(GameCameraMove::IsMove);
  EXPECT_TRUE(g.Shown("note"));
  // Let go over the partner, then moved off and back: the note stays.
  input->PushScriptPointer(0, eng::TouchPhase::Ended, fridge);
  g.h().Step(3);
  EXPECT_TRUE(GameCameraMove::IsMove);
  EXPECT_TRUE(g.Shown("note")) << "released over the partner";
  g.Drag(ImaginationGame::ScreenOf("magnet"), away);
  g.Drag(ImaginationGame::ScreenOf("magnet"), fridge);
  EXPECT_TRUE(g.Shown("note")) << "off and back onto the partner";
  EXPECT_TRUE(ImaginationGame::Item("magnet")->combined());
  // The magnet stays where it was dropped (by the fridge, less the drag's starting slack); the
  // camera never moved.
  const eng::Vec2 dropped = ImaginationGame::ScreenOf("magnet");
  EXPECT_LT((dropped - fridge).Length(), 40);
  g.h().Advance(1);
  EXPECT_LT((ImaginationGame::ScreenOf("magnet") - dropped).Length(), 0.01f);
  EXPECT_NEAR(cam->transform()->position().x, cameraBefore.x, 1e-3f);
}

TEST(ImaginationPlay, ALastFindAtEightyNineAndAHalfSecondsWins) {
  ImaginationGame g;
  g.PutRoom(1);
  g.Boot();
  const int stars = g.game.store().GetStar();
  ASSERT_TRUE(g.OpenAndPlay(1));
  g.TapItem("cupboard");
  g.TapItem("cat");
  g.LookThroughLensAt(ImaginationGame::Item("ghost")->transform()->position());
  // 89.5 s after the countdown started, less what the moves above took.
  CountDown* timer = ImaginationGame::hud().countDown.get();
  ASSERT_TRUE(g.h().StepUntil([&] { return timer->GetCostTime() >= 89; }, 60 * 100));
  g.h().Advance(0.3);
  OpenTheChest(g);
  EXPECT_TRUE(ImaginationGame::hud().IsGameFinish);
  // The flight of the last copy outlasts the clock; the clock stopped with the find.
  g.h().Advance(6);
  ASSERT_TRUE(g.game.results().IsShown());
  EXPECT_TRUE(g.game.results().winPanel->activeSelf());
  EXPECT_FALSE(g.game.results().failPanel->activeSelf());
  EXPECT_EQ(g.game.Events("Succeed_Times_Level").size(), 1u);
  EXPECT_TRUE(g.game.Events("Fail_Level").empty());
  EXPECT_EQ(g.game.env.prefs().GetString("Imagination1"), "finish");
  EXPECT_GT(g.game.store().GetStar(), stars);
  std::vector<std::string> tasks = TaskManager::Instance->calls.Lines();
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "TriggerTask Level_Special1 1"), 1);
  // Nothing more is taken from the level.
  g.TapItem("switch");
  EXPECT_TRUE(g.Shown("lamp"));
}

TEST(ImaginationPlay, RunningOutOfTimeLosesEvenTheFirstLevel) {
  ImaginationGame g;
  g.PutRoom(0);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  g.TapItem("cupboard");
  g.TapItem("cat");
  g.h().Advance(GameImaginationController::kLevelSeconds + 1.5);
  ASSERT_TRUE(g.game.results().IsShown());
  EXPECT_TRUE(g.game.results().failPanel->activeSelf());
  EXPECT_EQ(g.game.Events("Fail_Level").size(), 1u);
  EXPECT_TRUE(g.game.Events("Succeed_Times_Level").empty());
  // A find after the loss counts for nothing.
  g.LookThroughLensAt(ImaginationGame::Item("ghost")->transform()->position());
  EXPECT_FALSE(ImaginationGame::Item("ghost")->found());
}

TEST(ImaginationPlay, OneVideoUnlocksTheHintForTheLevel) {
  struct Case {
    const char* what;
    double fill;  // advert fill rate
    bool unlocked;
  } cases[] = {{"a video watched", 1, true}, {"no video to be had", 0, false}};
  for (const Case& c : cases) {
    ImaginationGame g(c.fill);
    g.PutRoom(0);
    g.Boot();
    const int tips = g.game.store().GetTipsProp();
    ASSERT_TRUE(g.OpenAndPlay(0)) << c.what;
    GameImaginationController& hud = ImaginationGame::hud();
    g.game.Press(hud.PropButton);
    g.h().Advance(2);
    EXPECT_EQ(hud.usePorp, c.unlocked) << c.what;
    EXPECT_EQ(g.game.store().GetTipsProp(), tips + (c.unlocked ? 1 : 0)) << c.what;
    EXPECT_EQ(hud.hintAd->activeSelf(), !c.unlocked) << c.what;
    EXPECT_FALSE(hud.tipsPanel->gameObject()->activeSelf()) << c.what;
    // The clock runs again either way.
    const int cost = hud.countDown->GetCostTime();
    g.h().Advance(3);
    EXPECT_GT(hud.countDown->GetCostTime(), cost) << c.what;
    if (!c.unlocked) continue;
    for (int press = 0; press < 2; ++press) {
      g.game.Press(hud.PropButton);
      g.h().Advance(0.5);
      EXPECT_TRUE(hud.tipsPanel->gameObject()->activeSelf()) << c.what;
      EXPECT_EQ(g.game.store().GetTipsProp(), tips + 1) << "nothing spent";
      hud.tipsPanel->Close();
      g.h().Advance(0.5);
    }
    EXPECT_EQ(g.game.Events("ShowAD").size(), 1u);
  }
}

// The hint reminder: none before the first find; 15 s after each find without another it shows
// beside the hint button for 5 s.
TEST(ImaginationPlay, FifteenQuietSecondsAfterAFindShowTheHintReminder) {
  ImaginationGame g;
  g.PutRoom(0);
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  eng::RectTransform* reminder = ImaginationGame::hud().TipsUseProp.get();
  ASSERT_TRUE(reminder);
  auto shown = [reminder] {
    return reminder->gameObject()->activeInHierarchy() && reminder->ScreenRect(nullptr).width > 0;
  };
  g.h().Advance(20);
  EXPECT_FALSE(shown()) << "before any find";

  g.TapItem("cupboard");
  g.TapItem("cat");
  ASSERT_TRUE(ImaginationGame::Item("cat")->found());
  // A second find 10 s later puts the reminder off again.
  g.h().Advance(10);
  g.LookThroughLensAt(ImaginationGame::Item("ghost")->transform()->position());
  ASSERT_TRUE(ImaginationGame::Item("ghost")->found());
  g.h().Advance(6);
  EXPECT_FALSE(shown()) << "15 s after the first find";
  g.h().Advance(10);
  EXPECT_TRUE(shown()) << "15 s after the second";
  g.h().Advance(5);
  EXPECT_FALSE(shown()) << "5 s later";
}

TEST(ImaginationPlay, AnUnplayableLevelFileShowsTheNoticeAndGivesTheStaminaBack) {
  struct Case {
    const char* what;
    std::optional<std::string> text;  // nullopt: no package at all
  } cases[] = {
      {"no package", std::nullopt},
      {"not JSON", std::string("[{")},
      {"no tips entry", std::string(R"([{"itemName": "cat", "isTargetItem": true,
                                         "isCanOnClick": true}])")},
      {"two tips entries",
       std::string(R"([{"itemName": "a", "sortingOrder": -1}, {"itemName": "b", "sortingOrder": -1},
                      {"itemName": "cat", "isTargetItem": true, "isCanOnClick": true}])")},
      {"a name twice", std::string(R"([{"itemName": "t", "sortingOrder": -1},
                      {"itemName": "cat", "isTargetItem": true, "isCanOnClick": true},
                      {"itemName": "cat"}])")},
      {"toggling an unknown item", std::string(R"([{"itemName": "t", "sortingOrder": -1},
                      {"itemName": "cat", "isTargetItem": true, "isCanOnClick": true,
                       "isResponseObj": true, "responseObjList": ["dog"]}])")},
  };
  for (const Case& c : cases) {
    ImaginationGame g;
    if (c.text)
      g.Put(3, imagination_test::ImaginationPackage(3, imagination_test::TestRoom(), *c.text));
    g.Boot();
    const int stamina = g.game.store().GetPhysicalPower();
    LevelPackageDownload::PayEntry(5);
    EXPECT_FALSE(g.Open(3)) << c.what;
    g.h().Advance(1);
    EXPECT_TRUE(ImaginationGame::engine()->failed()) << c.what;
    EXPECT_TRUE(ImaginationGame::engine()->itemList.empty()) << c.what;
    EXPECT_TRUE(g.game.PromptShows(ItemType::None)) << c.what;
    EXPECT_EQ(g.game.store().GetPhysicalPower(), stamina) << c.what;
    EXPECT_TRUE(ImaginationGame::hud().topScrapListObj.empty()) << c.what;
    // The notice's button takes the player home.
    g.game.Press(g.game.panels().iaa_panel->okButton);
    g.h().Advance(3);
    EXPECT_FALSE(BaseGame::Instance) << c.what;
  }
}

}  // namespace
