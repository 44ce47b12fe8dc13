// The network error panel: its wording and buttons for each kind of failure, and where its
// buttons lead.
#include "game/ui/network_error_panel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/startup/return_panels.h"

namespace {

// Gives the object a RectTransform in place of a plain Transform. A null parent makes it a root
// object.
eng::GameObject* Child(const char* name, eng::Transform* parent) {
  return eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
}

// Assembles the hierarchy while the root is inactive, so the panel wakes with its children already
// in place. No field is assigned here; the test asserts that the panel has them afterwards, so the
// child names must stay in step with the panel.
NetworkErrorPanel* Build() {
  eng::GameObject* root = Child("NetworkErrorPanel", nullptr);
  root->SetActive(false);
  eng::GameObject* ui = Child("NetworkUi", root->transform());
  for (const char* b : {"Back", "Retry", "Notarize"}) Child(b, ui->transform());
  Child("tips_Text", ui->transform())->AddComponent<eng::Text>();
  auto* panel = root->AddComponent<NetworkErrorPanel>();
  root->SetActive(true);
  return panel;
}

TEST(NetworkErrorPanel, APictureFailureOffersBackAndRetryAnAdvertFailureOnlyAConfirm) {
  eng::Harness h;
  struct Case {
    bool picture;
    const char* text;
  };
  for (Case c :
       {Case{true, "图片下载失败，请检查网络!"}, Case{false, "广告请求失败，请稍后重试!"}}) {
    NetworkErrorPanel* panel = Build();
    ASSERT_TRUE(panel->Back_button && panel->Retry_button && panel->Notarize_button &&
                panel->Err_Text);
    // A static, shared by every instance, so it is set for each case, and before OnEnter, which
    // picks the wording and buttons from it.
    NetworkErrorPanel::ErrorContent = c.picture;
    panel->OnEnter();
    EXPECT_EQ(panel->Err_Text->text(), c.text);
    EXPECT_EQ(panel->Back_button->activeSelf(), c.picture);
    EXPECT_EQ(panel->Retry_button->activeSelf(), c.picture);
    EXPECT_EQ(panel->Notarize_button->activeSelf(), !c.picture);
    // The window pops in from nothing over 0.35 s.
    eng::Transform* window = panel->transform()->GetChild(0);
    EXPECT_EQ(window->localScale().x, 0);
    h.Advance(0.4);
    EXPECT_NEAR(window->localScale().x, 1, 1e-4);

    // Retry comes first so that Back is seen to change the static NextScene from 1 to 0, rather
    // than pass on a value that was already 0.
    panel->Retry();
    EXPECT_EQ(LoadingPanel::NextScene, 1);
    panel->Back();
    EXPECT_EQ(LoadingPanel::NextScene, 0);
    // The weak reference turns false once the panel is destroyed, which makes it possible to check
    // after OnExit without touching a dead pointer. The step lets the destruction take effect.
    eng::Ref<NetworkErrorPanel> ref(panel);
    panel->OnExit();
    h.Step();
    EXPECT_FALSE(ref);
  }
}

}  // namespace
