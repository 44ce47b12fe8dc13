// The puzzle scene's small screens: the loading cover, the picture effects, the progress
// counter, the results card's advert request and the error notice.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/puzzle/finish_panel_ui.h"
#include "game/levels/puzzle/loading_canvas.h"
#include "game/levels/puzzle/progess_ui.h"
#include "game/levels/puzzle/puzzle_network_error_panel.h"
#include "game/levels/puzzle/puzzle_picture_tools.h"
#include "game/scenes/return_panel_builders.h"
#include "game/startup/return_panels.h"
#include "game/ui/network_error_panel.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"
#include "tests/game/levels_puzzle/puzzle_ui_objects.h"

namespace {

using puzzle_test::PuzzleGame;

// The fill amount only affects an image of type Filled. The bar starts empty so that any fill seen
// later comes from the cover.
eng::UiImage* FilledBar(eng::Transform* parent) {
  auto* bar = puzzle_ui_test::Image(puzzle_ui_test::Fill("Bar", parent), eng::Color::White());
  bar->SetType(eng::ImageType::Filled);
  bar->SetFillAmount(0);
  return bar;
}

TEST(PuzzleLoadingCover, FillsInAboutASecondAtAnyFrameRateAndStaysFull) {
  // The fill must follow elapsed time and not the number of frames: half a second is 15 frames at
  // 30 per second but 60 at 120, and both must give about 0.5.
  for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 120}) {
    game_test::GameTestEnv env;
    eng::InstallUi(env.app());
    eng::GameObject* canvas = puzzle_ui_test::Canvas("PuzzleUI", 5);
    eng::GameObject* root = puzzle_ui_test::Fill("LoadingCanvas", canvas->transform());
    root->AddComponent<eng::CanvasGroup>();
    auto* cover = root->AddComponent<LoadingCanvas>();
    cover->Slider = FilledBar(root->transform());
    // The bar is assigned before the cover is started, so the first frame already has something to
    // fill.
    cover->isStart = true;
    env.h().Advance(0.5, frame);
    EXPECT_NEAR(cover->Slider->fillAmount(), 0.5, 0.05) << frame;
    env.h().Advance(0.6, frame);
    EXPECT_FLOAT_EQ(cover->Slider->fillAmount(), 1) << frame;
    env.h().Advance(2, frame);
    EXPECT_FLOAT_EQ(cover->Slider->fillAmount(), 1) << frame;
    // The clock goes on after the bar is full: 0.5 + 0.6 + 2 = 3.1 seconds. The tolerance of 0.05
    // is wider than the longest frame, 1/30 or about 0.033.
    EXPECT_NEAR(cover->timeOut, 3.1, 0.05) << frame;
  }
}

TEST(PuzzleLoadingCover, GoneBeforeThePicturesCameTheNoticeSpeaksOfThem) {
  PuzzleGame g;  // no package at all
  g.Boot();
  // ErrorContent is static and outlives a single panel or game, so it is cleared before each check
  // and again at the end. Otherwise an earlier true would pass for the result, or leak into later
  // tests.
  NetworkErrorPanel::ErrorContent = false;
  g.Open(6);
  ASSERT_FALSE(g.WaitBuilt());
  // Gives the cover's removal a frame to take effect before it is looked up by name.
  g.h().Step(2);
  // The cover went when the loader gave up, and the next notice speaks of the pictures.
  EXPECT_FALSE(eng::GameObject::Find("LoadingCanvas"));
  EXPECT_TRUE(NetworkErrorPanel::ErrorContent);
  // The return path's loading bar does the same when it closes into a puzzle without pictures.
  NetworkErrorPanel::ErrorContent = false;
  LoadingPanel* bar =
      return_panel_builders::BuildLoadingPanel(eng::GameObject::Find("PuzzleUI")->transform());
  ASSERT_TRUE(bar);
  // NextScene is static as well and decides what the closing bar reports: with 0 the flag stays
  // false, with 1 it becomes true. It is put back to 0 at the end.
  LoadingPanel::NextScene = 0;
  bar->OnExit();
  EXPECT_FALSE(NetworkErrorPanel::ErrorContent);
  LoadingPanel* again =
      return_panel_builders::BuildLoadingPanel(eng::GameObject::Find("PuzzleUI")->transform());
  LoadingPanel::NextScene = 1;
  again->OnExit();
  EXPECT_TRUE(NetworkErrorPanel::ErrorContent);
  LoadingPanel::NextScene = 0;
  NetworkErrorPanel::ErrorContent = false;
}

struct Effect {
  const char* what;
  std::function<void(eng::RectTransform*, std::function<void()>)> start;
  float seconds;     // until it is done
  eng::Vec2 endsAt;  // anchored position at the end (for the slides)
  // Chooses what is measured on the way: the position for slides, the opacity for the others.
  bool slides;
};

TEST(PuzzlePictureEffects, EachEndsFullyShownAndCompletesOnce) {
  const Effect effects[] = {
      {"fade",
       [](auto* e, auto done) { PuzzlePictureTools::SpecialItemEffec(e, 0, done); },
       1.65f,
       {},
       false},
      {"flicker",
       [](auto* e, auto done) { PuzzlePictureTools::SpecialItemEffec(e, 1, done); },
       2.4f,
       {},
       false},
      {"unknown",
       [](auto* e, auto done) { PuzzlePictureTools::SpecialItemEffec(e, 9, done); },
       0,
       {},
       false},
      {"slide",
       [](auto* e, auto done) {
         PuzzlePictureTools::SpecialItemEffec(e, 2, {0, 400}, {100, 0}, done);
       },
       2.5f,
       {100, 0},
       true},
      {"slide from half",
       [](auto* e, auto done) {
         PuzzlePictureTools::SpecialItemEffec(e, 3, {0, 400}, {100, 0}, done);
       },
       2.5f,
       {100, 0},
       true},
      {"fade from where it is",
       [](auto* e, auto done) { PuzzlePictureTools::SpecialItemEffec(e, 4, {}, {}, done); },
       1.65f,
       {},
       false},
      {"unknown slide",
       [](auto* e, auto done) {
         PuzzlePictureTools::SpecialItemEffec(e, 8, {0, 400}, {}, done);
       },
       0,
       {},
       false},
  };
  for (const Effect& fx : effects) {
    game_test::GameTestEnv env;
    eng::InstallUi(env.app());
    eng::GameObject* canvas = puzzle_ui_test::Canvas("PuzzleUI", 5);
    eng::GameObject* go =
        puzzle_ui_test::Rect("Special", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    auto* group = go->AddComponent<eng::CanvasGroup>();
    // Half opacity beforehand tells the starts apart: a fade from nothing drops below it, while
    // type 4 climbs from it. It also shows that an unknown type still has to bring the picture to
    // full opacity.
    group->SetAlpha(0.5f);
    int completed = 0;
    fx.start(eng::RectOf(go), [&completed] { ++completed; });
    if (fx.slides) {
      // One frame lets the effect set its start position. The tolerance of 10 allows for the
      // distance already covered in that frame.
      env.h().Step();
      // Type 3 starts at half the start height.
      const float startY = std::string(fx.what) == "slide" ? 400 : 200;
      EXPECT_NEAR(eng::RectOf(go)->anchoredPosition().y, startY, 10) << fx.what;
    }
    // Unknown types last 0 seconds and may complete at once, so they have no halfway state to look
    // at.
    if (fx.seconds > 0) {
      // Halfway, a slide must still be above its end height of 0 and a fade not yet opaque, and
      // completion must not have been reported.
      env.h().Advance(fx.seconds * 0.5);
      if (fx.slides)
        EXPECT_GT(eng::RectOf(go)->anchoredPosition().y, 1) << fx.what;
      else
        EXPECT_LT(group->alpha(), 1) << fx.what;
      // Only the last effect goes on from the opacity it had; the others start invisible.
      if (std::string(fx.what) == "fade from where it is") {
        EXPECT_GT(group->alpha(), 0.5f);
      }
      EXPECT_EQ(completed, 0) << fx.what;
    }
    // The second half plus 0.2 seconds of margin. For a type of 0 seconds the margin is the whole
    // wait. A count of exactly one catches both a missing and a repeated completion.
    env.h().Advance(fx.seconds * 0.5 + 0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << fx.what;
    EXPECT_EQ(completed, 1) << fx.what;
    if (fx.slides) {
      EXPECT_NEAR(eng::RectOf(go)->anchoredPosition().x, fx.endsAt.x, 0.01) << fx.what;
      EXPECT_NEAR(eng::RectOf(go)->anchoredPosition().y, fx.endsAt.y, 0.01) << fx.what;
    }
  }
}

TEST(PuzzleProgressBar, ShowsThePlacedShareAndFullWithNothingToPlace) {
  struct Case {
    int placed, counted;
    // The fill is placed / counted, so 3 of 8 gives 0.375. With nothing counted that would be 0 /
    // 0, and the bar shows full instead.
    float fill;
  } cases[] = {{3, 8, 0.375f}, {0, 5, 0}, {5, 5, 1}, {0, 0, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ProgessUI::FillFor(c.placed, c.counted), c.fill);
}

TEST(PuzzleResultsCard, ASecondVideoRequestWhileOneIsOpenIsRefused) {
  // The video lasts two seconds, long enough for the second request to arrive while it is still
  // playing.
  PuzzleGame g(1, 2);
  g.Boot();
  eng::GameObject* canvas = puzzle_ui_test::Canvas("PuzzleUI", 5);
  auto* card = canvas->AddComponent<FinishPanelUI>();
  const int stars = g.game.store().GetStar();
  card->ShowReward(RewardType::Unlock_Storage);
  g.h().Step();
  ASSERT_EQ(g.game.desktop->ads().showing(), sdk::AdKind::Rewarded);
  // The time left is noted because a restarted video would jump back to its full length; a lower
  // value afterwards means that the first one simply went on.
  const double left = g.game.desktop->ads().remaining();
  card->ShowReward(RewardType::Unlock_Storage);
  g.h().Step();
  EXPECT_TRUE(card->requestOpen());
  // The one video plays on; it is not started again.
  EXPECT_LT(g.game.desktop->ads().remaining(), left);
  g.h().Advance(3);
  EXPECT_EQ(g.game.desktop->ads().showing(), sdk::AdKind::None);
  EXPECT_FALSE(card->requestOpen());
  EXPECT_EQ(g.game.store().GetStar(), stars);  // it pays nothing
  // A new request is taken once the first has ended.
  g.h().Advance(1);
  card->ShowReward(RewardType::Unlock_Storage);
  g.h().Step();
  EXPECT_EQ(g.game.desktop->ads().showing(), sdk::AdKind::Rewarded);
}

TEST(PuzzleResultsCard, NextTellsAnalyticsTheLevel) {
  PuzzleGame g;
  g.Put(2, puzzle_test::Package(2, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(2));
  // The card is given no level number. The 2 in the event has to come from the level that is open,
  // which is why a real level is played first.
  auto* card = eng::GameObject::Find("PuzzleUI")->AddComponent<FinishPanelUI>();
  card->OnClickNextButton();
  EXPECT_EQ(g.game.Road({"NextLevel"}), (std::vector<std::string>{R"(NextLevel {"levelId":2})"}));
}

TEST(PuzzleErrorNotice, SaysWhatFailed) {
  game_test::GameTestEnv env;
  eng::InstallUi(env.app());
  eng::GameObject* canvas = puzzle_ui_test::Canvas("PuzzleUI", 5);
  eng::GameObject* root = puzzle_ui_test::Fill("PuzzleNetworkErrorPanel", canvas->transform());
  // The root stays inactive while its children and the panel component are put together, so the
  // panel first wakes up with the complete tree below it.
  root->SetActive(false);
  eng::GameObject* ui =
      puzzle_ui_test::Rect("NetworkUi", root->transform(), {0.5f, 0.5f}, {600, 400});
  auto* text = puzzle_ui_test::Label(
      puzzle_ui_test::Rect("tips_Text", ui->transform(), {0.5f, 0.5f}, {500, 100}), "?", 32,
      eng::Color::White());
  puzzle_ui_test::Image(puzzle_ui_test::Rect("OK", ui->transform(), {0.5f, 0}, {200, 80}),
                        eng::Color::White())
      ->gameObject()
      ->AddComponent<eng::Button>();
  auto* panel = root->AddComponent<PuzzleNetworkErrorPanel>();
  root->SetActive(true);
  // The test never assigns these two; the panel has to find them itself among the children, so the
  // object names used above matter.
  ASSERT_TRUE(panel->Back_button && panel->Err_Text);
  struct Case {
    // Only type 1 speaks of the advert; 0 and an unknown type such as 7 both give the network
    // text.
    int type;
    const char* text;
  } cases[] = {{1, PuzzleNetworkErrorPanel::kAdvertText},
               {0, PuzzleNetworkErrorPanel::kNetworkText},
               {7, PuzzleNetworkErrorPanel::kNetworkText}};
  for (const Case& c : cases) {
    panel->InitPanel(c.type);
    EXPECT_EQ(text->text(), c.text) << c.type;
  }
  // Set only now, so the cases above also show that InitPanel works without a card to animate.
  // With one, the card must have reached full size after half a second.
  panel->NetUITrans = eng::RectOf(ui);
  panel->InitPanel(1);
  env.h().Advance(0.5);
  EXPECT_NEAR(ui->transform()->localScale().x, 1, 0.001);
}

// The café stays loaded under a puzzle; the puzzle's camera covers it whole, so a frame draws the
// puzzle's pictures and nothing of the café beneath them.
TEST(PuzzleScreen, DrawsThePuzzleAloneOverTheCafe) {
  PuzzleGame g;
  g.Put(2, puzzle_test::Package(2, puzzle_test::ThreePieces()));
  g.Boot();
  eng::FrameRenderer* frames = eng::FrameRenderer::Get();
  // The home is drawn first to show that the café does produce world quads. Without that, the zero
  // below could just mean there was nothing to hide.
  frames->Render();
  ASSERT_GT(frames->lastFrame().worldQuads, 0) << "the home shows no café to hide";
  ASSERT_TRUE(g.OpenAndPlay(2));
  frames->Render();
  EXPECT_EQ(frames->lastFrame().worldQuads, 0);
  // Keeps an entirely empty frame from passing as a covered café.
  EXPECT_GT(frames->lastFrame().uiGraphics, 0);
}

}  // namespace
