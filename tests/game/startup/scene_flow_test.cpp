/*
 * Drives the real main scene through entering a level, leaving it, going from one level to the
 * next and returning by address. MainManager holds the home's state, while PanelManager loads and
 * unloads levels, switches cameras and counts open panels. A load clears loadFinish and raises the
 * cover, which lifts only when the load has finished and its minimum time has passed. The tests
 * compare panel counts with the value read at the start, so an unbalanced open or close shows up.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/base/game_platform.h"
#include "game/scenes/main_scene.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/startup/scene_load_panel.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

using game_test::GameTestEnv;

// The real main scene and the placeholder level scenes, loaded and started.
struct MainScene {
  // The managers are read only after three steps, when the scene has started and they have
  // registered themselves. The raw pointers belong to the environment's app, so the environment
  // must be declared first and outlive this object.
  explicit MainScene(GameTestEnv& env) : env(env) {
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    main = MainManager::Instance.get();
    panels = PanelManager::Instance.get();
  }
  bool coverShowing() const { return panels->sceneLoad_panel->showing(); }
  // CloseMain() flips every one of these conditions, so a single one left unrestored on the way
  // back makes this false.
  bool homeMode() const {
    return main->gameObject()->activeSelf() &&
           main->GetComponent<eng::GraphicRaycaster>()->enabled() && !main->mask->activeSelf() &&
           main->physics2DRaycaster && main->physics2DRaycaster->enabled() && !main->isGame;
  }
  GameTestEnv& env;
  MainManager* main = nullptr;
  PanelManager* panels = nullptr;
};

TEST(SceneFlow, EnteringAndLeavingALevelRestoresHomeModeExactly) {
  GameTestEnv env;
  MainScene s(env);
  ASSERT_TRUE(s.main && s.panels);
  EXPECT_TRUE(s.homeMode());
  EXPECT_EQ(s.panels->GetCurrentCamera(), s.panels->mainCamera.get());
  const int openBefore = s.panels->OpenPanelNum;

  // Closing the home counts as one open panel; the unload further down has to give that one back.
  s.main->CloseMain();
  EXPECT_FALSE(s.main->gameObject()->activeSelf());
  EXPECT_FALSE(s.main->GetComponent<eng::GraphicRaycaster>()->enabled());
  ASSERT_TRUE(s.main->physics2DRaycaster);
  EXPECT_FALSE(s.main->physics2DRaycaster->enabled());
  EXPECT_TRUE(s.main->mask->activeSelf());
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore + 1);
  EXPECT_TRUE(s.main->isGame);

  // The flags and the cover change within the call itself, before any frame has run, so nothing
  // can see a half-entered level as finished.
  s.panels->LoadSceneAdditive("findscene");
  EXPECT_TRUE(s.panels->isGame);
  EXPECT_FALSE(s.panels->loadFinish);
  EXPECT_TRUE(s.coverShowing());
  env.h().Step(2);
  ASSERT_TRUE(s.panels->loadFinish);
  eng::Camera* level = s.panels->secondCamera.get();
  ASSERT_TRUE(level);
  EXPECT_NE(level, s.panels->mainCamera.get());
  EXPECT_EQ(level->depth(), 1);
  EXPECT_EQ(s.panels->GetCurrentCamera(), level);
  EXPECT_EQ(s.panels->GetComponent<eng::Canvas>()->worldCamera(), level);
  // The level was ready at once, yet the cover stays its 1.5 s.
  env.h().Advance(1.4);
  EXPECT_TRUE(s.coverShowing());
  // 1.4 s and then 0.2 s bracket the 1.5 s minimum: still covered before it, uncovered after it.
  env.h().Advance(0.2);
  EXPECT_FALSE(s.coverShowing());

  // The game flag and the current camera switch back at once, but the scene itself and the rest of
  // home mode need the following steps.
  s.panels->UnloadSceneAdditive(nullptr, true);
  EXPECT_FALSE(s.panels->isGame);
  EXPECT_EQ(s.panels->GetCurrentCamera(), s.panels->mainCamera.get());
  env.h().Step(2);
  EXPECT_TRUE(s.panels->loadFinish);
  EXPECT_TRUE(s.homeMode());
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore);
  EXPECT_FALSE(s.panels->loadHandle->valid());
  EXPECT_FALSE(eng::App::Current()->scenes().GetSceneByName("findscene"));
  EXPECT_EQ(s.panels->GetComponent<eng::Canvas>()->worldCamera(), s.panels->mainCamera.get());
}

TEST(SceneFlow, TheLevelCoverWaitsForASlowOperation) {
  GameTestEnv env;
  MainScene s(env);
  s.panels->loadFinish = false;  // as while a large level is still loading
  s.panels->sceneLoad_panel->ShowPanel();
  // Five seconds is well past the 1.5 s minimum, so only the unfinished load can still be holding
  // the cover up.
  env.h().Advance(5);
  EXPECT_TRUE(s.coverShowing());
  s.panels->loadFinish = true;
  env.h().Step(2);
  EXPECT_FALSE(s.coverShowing());
}

TEST(SceneFlow, FromOneLevelToTheNextTheHomeIsNeverShown) {
  GameTestEnv env;
  MainScene s(env);
  s.main->CloseMain();
  s.panels->LoadSceneAdditive("findscene");
  env.h().Step(2);
  eng::Scene* first = s.panels->loadHandle->scene();
  ASSERT_TRUE(first);
  bool oldGoneWhenCalled = false, sawPendingLoad = false;
  // The callback opens the next level once the old one is gone, and the false argument keeps the
  // home from being restored in between. The lambda captures locals by reference, so it has to run
  // before the test ends, which the loop below provides for.
  s.panels->UnloadSceneAdditive(
      [&] {
        oldGoneWhenCalled = env.app().scenes().GetSceneByName("findscene") == nullptr;
        s.panels->LoadSceneAdditive("findscene");
      },
      false);
  // Every frame is checked, because a home shown for a single frame would not be visible in the
  // final state.
  for (int i = 0; i < 200; ++i) {
    env.h().Step();
    ASSERT_FALSE(s.main->gameObject()->activeSelf()) << "frame " << i;
    // While the next level is on its way the cover must not be told it has arrived.
    if (oldGoneWhenCalled && !s.panels->loadHandle->isDone()) {
      sawPendingLoad = true;
      EXPECT_FALSE(s.panels->loadFinish) << "frame " << i;
    }
  }
  // Shows that the loop really met a frame with the second load pending; otherwise the loadFinish
  // check inside it might never have run.
  EXPECT_TRUE(sawPendingLoad);
  EXPECT_TRUE(oldGoneWhenCalled);
  EXPECT_TRUE(s.panels->loadFinish);
  EXPECT_TRUE(s.panels->isGame);
  EXPECT_TRUE(env.app().scenes().GetSceneByName("findscene"));
  EXPECT_EQ(s.panels->GetCurrentCamera(), s.panels->secondCamera.get());
}

TEST(SceneFlow, LeavingWithNoLevelOpenChangesNothing) {
  GameTestEnv env;
  MainScene s(env);
  const int openBefore = s.panels->OpenPanelNum;
  int homeEntries = 0;
  // The address of the counter serves as the listener's key, and adding the bool counts only the
  // calls that pass true.
  s.panels->homeCameraMove.Add(&homeEntries, [&](bool free) { homeEntries += free; });
  s.main->CloseMain();
  s.panels->LoadSceneAdditive("findscene");
  env.h().Step(2);
  s.panels->ChangeOpenPanel(1);  // a prompt over the level that stays open
  // The count goes up by one for CloseMain and one for the prompt, and only the first unload takes
  // one back, leaving openBefore + 1. If a repeated unload also subtracted, the prompt's own share
  // would be lost.
  s.panels->UnloadSceneAdditive(nullptr, true);
  s.panels->UnloadSceneAdditive(nullptr, true);  // pressed again while the level goes
  env.h().Advance(2);
  EXPECT_TRUE(s.homeMode());
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore + 1);
  s.panels->UnloadSceneAdditive(nullptr, true);  // and once the home is back
  env.h().Advance(2);
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore + 1);
  EXPECT_FALSE(s.coverShowing());
  EXPECT_EQ(homeEntries, 0);  // the home camera never freed under the prompt
}

class NinetyHertz : public eng::Backend {
 public:
  int refreshRate() const override { return 90; }
};

TEST(SceneFlow, TheFrameRateFollowsTheScreen) {
  game_test::GameTestEnv env;
  // The old harness is destroyed first; assigning directly would build the new one while the old
  // one was still alive.
  env.harness.reset();
  env.harness =
      std::make_unique<eng::Harness>(eng::Harness::DefaultStart(), std::make_unique<NinetyHertz>());
  // Kept in a named string because argv stores only a pointer into it, which must stay valid
  // through the call below.
  std::string flag = "--data-dir=" + env.dataDir;
  const char* argv[] = {"t", flag.c_str()};
  std::string error;
  ASSERT_TRUE(StartGamePlatform(env.app(), 2, argv, &error));
  MainScene s(env);
  EXPECT_EQ(eng::Time::targetFrameRate(), 90);
}

TEST(GameLoadCover, ShowsARandomTipAndFillsOverOneAndAHalfSeconds) {
  GameTestEnv env;
  MainScene s(env);
  GameLoadPanel* cover = s.panels->gameLoad_panel.get();
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->canvasGroup->alpha(), 1);  // shown as the main scene started
  bool done = false;
  // Set while the cover is still up, so its end is reported here.
  cover->finished = [&] { done = true; };
  env.h().Advance(1.4);
  EXPECT_FALSE(done);
  EXPECT_GT(cover->canvasGroup->alpha(), 0);
  env.h().Advance(0.2);
  EXPECT_TRUE(done);
  EXPECT_EQ(cover->canvasGroup->alpha(), 0);
  EXPECT_FALSE(cover->canvasGroup->blocksRaycasts());

  // With a single tip the random choice is certain, so the text can be compared exactly.
  cover->loadTip = {"只有一条"};
  cover->ShowPanel();
  EXPECT_EQ(cover->shownTip(), "只有一条");
  EXPECT_EQ(cover->tipText->text(), "只有一条");
  cover->loadTip = {"甲", "乙", "丙"};
  std::set<std::string> seen;
  // With an even choice among three tips, the chance that 60 draws miss one is about 3 x (2/3)^60,
  // far below one in a billion.
  for (int i = 0; i < 60; ++i) {
    cover->ShowPanel();
    seen.insert(cover->shownTip());
  }
  EXPECT_EQ(seen.size(), 3u);
}

// Back to the main scene by the whole-scene return path from an open level: the player lands on
// the one home, in home mode, with no start cover left over it.
TEST(SceneFlow, TheReturnPathToTheMainSceneComesHomeWithoutASecondMainScene) {
  GameTestEnv env;
  MainScene s(env);
  ASSERT_TRUE(s.main && s.panels && AddressSceneManager::Instance);
  env.h().Advance(2);  // the start cover has lifted
  const int openBefore = s.panels->OpenPanelNum;
  s.main->CloseMain();
  s.panels->LoadSceneAdditive("findscene");
  env.h().Advance(2);
  ASSERT_TRUE(env.app().scenes().GetSceneByName("findscene"));

  AddressSceneManager::Instance->LoadSceneFromAddress("mainscene.scene");
  env.h().Advance(2);
  int mainScenes = 0;
  // Counts by walking all loaded scenes, since a lookup by name could not reveal a second main
  // scene.
  for (eng::Scene* scene : env.app().scenes().loadedScenes())
    if (scene->name() == main_scene::kName) ++mainScenes;
  EXPECT_EQ(mainScenes, 1);
  EXPECT_FALSE(env.app().scenes().GetSceneByName("findscene"));
  EXPECT_TRUE(s.homeMode());
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore);
  EXPECT_FALSE(s.coverShowing());
  std::vector<GameLoadPanel*> covers;
  std::vector<eng::Scene*> everywhere = env.app().scenes().loadedScenes();
  everywhere.push_back(env.app().scenes().dontDestroyScene());  // the panel canvas lives there
  // Inactive covers are collected too, so a duplicate that is merely switched off would still
  // raise the count above one.
  for (eng::Scene* scene : everywhere)
    for (eng::GameObject* root : scene->GetRootGameObjects())
      for (auto* cover : root->GetComponentsInChildren<GameLoadPanel>(true))
        covers.push_back(cover);
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_EQ(covers[0]->GetComponent<eng::CanvasGroup>()->alpha(), 0);
}

}  // namespace
