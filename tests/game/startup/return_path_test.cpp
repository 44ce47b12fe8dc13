#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/return_panel_builders.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/return_panels.h"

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

  eng::GameObject::Destroy(scenes->gameObject());
  h.Step(3);
  EXPECT_FALSE(h.app().scenes().GetSceneByName("mainscene"));
}

TEST(ReturnPath, TheLoadingBarGrowsByTheStepAndStopsFull) {
  eng::Harness h;
  LoadingPanel* panel = return_panel_builders::BuildLoadingPanel(nullptr);
  panel->gameObject()->SetActive(true);
  eng::UiImage* bar = panel->Slider.get();
  ASSERT_TRUE(bar);
  h.Step(10, 0.02);
  EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4);
  h.Step(40, 0.02);
  EXPECT_EQ(bar->fillAmount(), 1);
}

}  // namespace
