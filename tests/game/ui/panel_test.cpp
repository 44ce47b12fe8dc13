// The panel base and the panel manager's open count: slides, the camera rule, screen fitting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ease.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/guidance/tutorial_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/base_panel.h"

namespace {

// Counts calls that arrive through the virtual Close, then forwards to the base so the slide and
// the open count still run. This lets a test tell whether the back button reaches the override.
class CountingPanel : public BasePanel {
 public:
  int closes = 0;
  void Close(CompleteEvent done = {}) override {
    ++closes;
    BasePanel::Close(std::move(done));
  }
};

// A panel canvas with its manager and two panels, each built closed and set up before it wakes.
struct Panels {
  // The canvas stays inactive until the manager, its camera listener and both panels are complete,
  // because components wake when it is activated. The screen size is set before that too, since
  // the slides and the body's scale depend on it.
  explicit Panels(int screenW = 1080, int screenH = 1920) {
    eng::InstallUi(h.app());
    tutorial = eng::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    h.app().GetSystem<eng::Screen>()->Set(screenW, screenH, 96);
    eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("PanelCanvas");
    canvas->SetActive(false);
    canvas->AddComponent<eng::Canvas>();
    manager = canvas->AddComponent<PanelManager>();
    // Records every value announced, in order, so tests can check the whole sequence as well as
    // the last state.
    manager->homeCameraMove.Add(this, [this](bool free) { camera.push_back(free); });
    a = Make("A", canvas->transform());
    b = Make("B", canvas->transform());
    canvas->SetActive(true);
  }

  // Alpha 0 with raycasts off is the closed state that a panel must start in. The body and back
  // button are assigned here, before the canvas activates and the panel wakes.
  CountingPanel* Make(const char* name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    auto* group = go->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    eng::GameObject* body =
        eng::GameObject::CreateWith<eng::RectTransform>("PanelUi", go->transform());
    eng::GameObject* back =
        eng::GameObject::CreateWith<eng::RectTransform>("Back", body->transform());
    auto* panel = go->AddComponent<CountingPanel>();
    panel->panelUi = static_cast<eng::RectTransform*>(body->transform());
    panel->backButton = back->AddComponent<eng::Button>();
    return panel;
  }

  // 0 is the resting place. On the default 1920-high screen a panel enters from 1920 and leaves
  // towards -1920.
  float y(BasePanel* p) const { return p->panelUi->anchoredPosition().y; }

  // The main-scene moments the tutorial was told of.
  int tutorialChecks() const {
    int n = 0;
    for (const std::string& line : tutorial->calls.Lines())
      if (line == "TriggerTutorial EnterMainScene") ++n;
    return n;
  }

  eng::Harness h;
  TutorialManager* tutorial = nullptr;
  PanelManager* manager = nullptr;
  CountingPanel* a = nullptr;
  CountingPanel* b = nullptr;
  std::vector<bool> camera;
};

TEST(PanelManager, TheHomeCameraWaitsUntilEveryPanelHasClosed) {
  Panels s;
  s.a->Open();
  s.b->Open();
  s.a->Close();
  EXPECT_EQ(s.manager->OpenPanelNum, 1);
  // One announcement per change of the count: 1 after the first open, 2 after the second, 1 after
  // the first close. All are above zero, so each one is false.
  EXPECT_EQ(s.camera, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(s.tutorialChecks(), 0);
  s.b->Close();
  EXPECT_EQ(s.manager->OpenPanelNum, 0);
  EXPECT_TRUE(s.camera.back());
  EXPECT_EQ(s.tutorialChecks(), 1);
}

// Closing an unopened panel takes the count from 0 to -1, and the next open brings it to 0. Both
// values free the camera, and both tell the tutorial about the main scene, hence two checks.
TEST(PanelManager, TheCountIsNotClampedAndEveryValueAtOrBelowZeroFreesTheCamera) {
  Panels s;
  s.a->Close();  // never opened
  EXPECT_EQ(s.manager->OpenPanelNum, -1);
  EXPECT_TRUE(s.camera.back());
  s.b->Open();
  EXPECT_EQ(s.manager->OpenPanelNum, 0);
  EXPECT_TRUE(s.camera.back());
  EXPECT_EQ(s.tutorialChecks(), 2);
}

TEST(BasePanel, OpeningSlidesDownFromOneScreenAboveWithAnOvershoot) {
  Panels s;
  int done = 0;
  s.a->Open([&] { ++done; });
  EXPECT_TRUE(s.a->IsShown());
  EXPECT_FLOAT_EQ(s.y(s.a), 1920);
  // Back ease-out: below zero (the overshoot) late in the slide, at rest at the end.
  float lowest = 1920;
  // Thirty steps of 1/60 s cover the 0.5 s slide. Step i ends at (i + 1)/60 s, so i == 14 is 0.25
  // s, the halfway point where the position is compared with the curve.
  for (int i = 0; i < 30; ++i) {
    s.h.Step(1, 0.5 / 30);
    lowest = std::min(lowest, s.y(s.a));
    if (i == 14) {
      EXPECT_NEAR(s.y(s.a), 1920 * (1 - eng::Evaluate(eng::Ease::OutBack, 0.5f)), 1);
    }
  }
  EXPECT_LT(lowest, -20);
  // Two spare steps, so that rounding in the summed step times can't leave the slide just short of
  // its end.
  s.h.Step(2);
  EXPECT_FLOAT_EQ(s.y(s.a), 0);
  EXPECT_EQ(done, 1);
}

TEST(BasePanel, ClosingLetsInputThroughAtOnceAndHidesAfterTheSlide) {
  Panels s;
  s.a->Open();
  s.h.Advance(0.6);
  int done = 0;
  s.a->Close([&] { ++done; });
  eng::CanvasGroup* group = s.a->canvasGroup.get();
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_EQ(group->alpha(), 1);  // visible while it slides
  // Six steps are 0.1 s, a fifth of the slide, early enough to catch the back ease moving the
  // wrong way.
  s.h.Step(6, 0.5 / 30);
  EXPECT_GT(s.y(s.a), 0);  // back ease-in pulls back up first
  s.h.Advance(0.5);
  EXPECT_FLOAT_EQ(s.y(s.a), -1920);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.a->IsShown());
}

// Open takes over from a running close: the body jumps to one screen above instead of turning
// round where it was, and the close callback never runs, even after the time it would have needed.
TEST(BasePanel, OpeningDuringTheSlideOutDropsItsCompletionAndStartsFromAbove) {
  Panels s;
  s.a->Open();
  s.h.Advance(0.6);
  int closed = 0;
  s.a->Close([&] { ++closed; });
  s.h.Advance(0.2);
  s.a->Open();
  EXPECT_FLOAT_EQ(s.y(s.a), 1920);
  s.h.Advance(1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(s.a->canvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(s.y(s.a), 0);
}

TEST(BasePanel, TheBackButtonRunsTheSubclassClose) {
  Panels s;
  s.a->Open();
  // The count is checked with no time advanced: it falls when Close is called, not when the slide
  // ends.
  ASSERT_TRUE(s.a->backButton->Press());
  EXPECT_EQ(s.a->closes, 1);
  EXPECT_EQ(s.manager->OpenPanelNum, 0);
}

TEST(BasePanel, TheBodyIsFittedToTheScreensAspect) {
  struct Case {
    int w, h;
    float scale;
  };
  // The expected scale is the 1920/1080 aspect divided by the screen's own. At width 1080 that is
  // 1920 / height: 1920 / 2400 = 0.8 and 1920 / 2160 = 0.8889. Depth is left at 1.
  for (Case c : {Case{1080, 1920, 1.0f}, Case{1080, 2400, 0.8f}, Case{1080, 2160, 0.8889f}}) {
    Panels s(c.w, c.h);
    s.a->Open();
    EXPECT_NEAR(s.a->panelUi->localScale().x, c.scale, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(s.a->panelUi->localScale().y, c.scale, 1e-3);
    EXPECT_EQ(s.a->panelUi->localScale().z, 1);
  }
}

}  // namespace
