/*
 * Follows the ways out of a level, first with a hand-made exit panel and then with the built
 * panels tapped through scripted touches. Leaving for the main scene resets
 * LoadingPanel::NextScene to 0 and sets isLoadHandle on the scene manager, so the tests watch
 * those two values. InALevel prepares the UI, the content, the manager and an open level for the
 * tests that tap. The last test checks the loading bar on its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/return_panel_builders.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/return_panels.h"
#include "game/ui/network_error_panel.h"

namespace {

TEST(ReturnPath, TheExitPanelLoadsTheSceneAndTheManagerUnloadsItWhenItGoes) {
  eng::Harness h;
  int built = 0;
  h.app().scenes().Register("Assets/Scenes/mainscene.scene", [&](eng::Scene&) {
    ++built;
    eng::GameObject::Create("Home");
  });
  auto* scenes =
      eng::GameObject::Create("AddressSceneManager")->AddComponent<AddressSceneManager>();
  h.Step();
  EXPECT_TRUE(scenes->isInitialize);

  // The children must exist under these names before ExitPanel is added, because its button
  // references are expected to be filled as soon as AddComponent returns.
  eng::GameObject* panel = eng::GameObject::CreateWith<eng::RectTransform>("ExitPanel");
  eng::GameObject* ui =
      eng::GameObject::CreateWith<eng::RectTransform>("ExitUI", panel->transform());
  eng::GameObject::CreateWith<eng::RectTransform>("Back_Button", ui->transform());
  eng::GameObject::CreateWith<eng::RectTransform>("Exit_Button", ui->transform());
  auto* exit = panel->AddComponent<ExitPanel>();
  ASSERT_TRUE(exit->Back_Button && exit->Exit_Button);
  exit->OnEnter();
  EXPECT_EQ(ui->transform()->localScale().x, 0);  // pops in from nothing
  h.Advance(0.5);
  EXPECT_NEAR(ui->transform()->localScale().x, 1, 1e-4);

  // Starts from a value other than 0 so that the reset made by Exit() is visible.
  LoadingPanel::NextScene = 1;
  exit->Exit();
  EXPECT_EQ(LoadingPanel::NextScene, 0);
  EXPECT_TRUE(scenes->isLoadHandle);
  h.Step(2);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(h.app().scenes().GetSceneByName("mainscene"));
  exit->OnExit();
  h.Step();
  EXPECT_FALSE(eng::GameObject::Find("ExitPanel"));

  // The scene was loaded through the manager and lives as long as it does: destroying the
  // manager's object takes mainscene away within three steps.
  eng::GameObject::Destroy(scenes->gameObject());
  h.Step(3);
  EXPECT_FALSE(h.app().scenes().GetSceneByName("mainscene"));
}

// A finger down and, two frames later, up again at the centre of `target` on screen.
void Tap(eng::Harness& h, eng::GameObject* target) {
  eng::Vec2 at = eng::RectOf(target)->ScreenRect(nullptr).center();
  // Both events use pointer 0, so they belong to one finger. Callers advance half a second after
  // opening a panel, so that its pop-in is over before the position is measured.
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, at);
  h.Step(2);
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Ended, at);
  h.Step(2);
}

// A level scene loaded over a main scene that holds only "Home"; its panels are prefabs of the
// built content.
bool InALevel(eng::Harness& h, AddressSceneManager*& scenes, eng::SceneHandle& op) {
  // The content system is added before the level loads, since the level's panels come from it. The
  // manager and the load operation go back through the reference parameters, and the result is
  // false if the level is not done within the limit of 20.
  eng::InstallUi(h.app());
  h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  h.app().scenes().Register("Assets/Scenes/mainscene.scene",
                            [&](eng::Scene&) { eng::GameObject::Create("Home"); });
  level_scenes::RegisterPlaceholders(h.app().scenes());
  scenes = eng::GameObject::Create("AddressSceneManager")->AddComponent<AddressSceneManager>();
  op = eng::SceneManager::LoadSceneAsync("puzzlescene", eng::LoadSceneMode::Additive);
  return h.StepUntil([&] { return op->isDone(); }, 20);
}

TEST(ReturnPath, EveryLevelSceneHoldsTheNetworkNoticeAndItsButtonsWork) {
  eng::Harness h;
  AddressSceneManager* scenes = nullptr;
  eng::SceneHandle op;
  ASSERT_TRUE(InALevel(h, scenes, op));
  NetworkErrorPanel* panel = nullptr;
  // The true argument includes inactive children; without it the notice, which starts switched
  // off, would be missed.
  for (eng::GameObject* root : op->scene()->GetRootGameObjects())
    for (auto* p : root->GetComponentsInChildren<NetworkErrorPanel>(true)) panel = p;
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->gameObject()->activeSelf());  // waits until a failure opens it

  // An advert failure: only the confirm, which takes the notice away.
  NetworkErrorPanel::ErrorContent = false;
  return_panel_builders::OpenNetworkErrorPanel(panel);
  h.Advance(0.5);
  EXPECT_EQ(panel->Err_Text->text(), "广告请求失败，请稍后重试!");
  EXPECT_FALSE(panel->Back_button->activeInHierarchy());
  // The confirm destroys the notice, so only this reference, not the raw pointer, may be asked
  // about it afterwards.
  eng::Ref<NetworkErrorPanel> ref(panel);
  Tap(h, panel->Notarize_button.get());
  EXPECT_FALSE(ref);

  // A picture failure in a freshly built notice: back goes to the main scene.
  panel = return_panel_builders::BuildNetworkErrorPanel(
      eng::GameObject::Find("LevelCanvas")->transform());
  // The static flag has to be set before opening, as it picks both wording and buttons: false
  // gives the advert text without the back button, true the picture text with retry and without
  // the confirm.
  NetworkErrorPanel::ErrorContent = true;
  return_panel_builders::OpenNetworkErrorPanel(panel);
  h.Advance(0.5);
  EXPECT_EQ(panel->Err_Text->text(), "图片下载失败，请检查网络!");
  EXPECT_TRUE(panel->Retry_button->activeInHierarchy());
  EXPECT_FALSE(panel->Notarize_button->activeInHierarchy());
  LoadingPanel::NextScene = 1;
  Tap(h, panel->Back_button.get());
  EXPECT_EQ(LoadingPanel::NextScene, 0);
  EXPECT_TRUE(scenes->isLoadHandle);
}

TEST(ReturnPath, TheBuiltExitQuestionClosesOnBackAndGoesHomeOnExit) {
  eng::Harness h;
  AddressSceneManager* scenes = nullptr;
  eng::SceneHandle op;
  ASSERT_TRUE(InALevel(h, scenes, op));
  ExitPanel* exit =
      return_panel_builders::BuildExitPanel(eng::GameObject::Find("LevelCanvas")->transform());
  ASSERT_TRUE(exit);
  EXPECT_FALSE(exit->gameObject()->activeSelf());
  eng::Transform* question = exit->transform()->Find("ExitUI/Question");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->gameObject()->GetComponent<eng::Text>()->text(), "确定要退出关卡吗？");

  exit->gameObject()->SetActive(true);
  exit->OnEnter();
  h.Advance(0.5);
  // Back only deactivates the panel and starts no load, so the same object can be opened again
  // below.
  Tap(h, exit->Back_Button.get());
  EXPECT_FALSE(exit->gameObject()->activeSelf());
  EXPECT_FALSE(scenes->isLoadHandle);

  exit->gameObject()->SetActive(true);
  exit->OnEnter();
  h.Advance(0.5);
  LoadingPanel::NextScene = 1;
  Tap(h, exit->Exit_Button.get());
  EXPECT_EQ(LoadingPanel::NextScene, 0);
  EXPECT_TRUE(scenes->isLoadHandle);
}

TEST(ReturnPath, TheLoadingBarGrowsByTheStepAndStopsFull) {
  eng::Harness h;
  h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  LoadingPanel* panel = return_panel_builders::BuildLoadingPanel(nullptr);
  panel->gameObject()->SetActive(true);
  eng::UiImage* bar = panel->Slider.get();
  ASSERT_TRUE(bar);
  // Ten steps of 0.02 fill 0.2 of the bar, and forty more bring the total to 50 x 0.02 = 1. The
  // last check is exact, so the bar must end on 1 and not just short of it.
  h.Step(10, 0.02);
  EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4);
  h.Step(40, 0.02);
  EXPECT_EQ(bar->fillAmount(), 1);
}

}  // namespace
