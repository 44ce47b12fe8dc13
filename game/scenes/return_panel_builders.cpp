#include "game/scenes/return_panel_builders.h"

#include "engine/prefab/prefabs.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/click_binding.h"
#include "game/startup/return_panels.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/network_error_panel.h"

namespace return_panel_builders {

namespace {

using namespace ui_builder;

const eng::Color kCover = eng::Color::Rgba8(46, 84, 70);
const eng::Color kBarBack = eng::Color::Rgba8(24, 44, 37);
const eng::Color kBarFill = eng::Color::Rgba8(246, 205, 97);
const eng::Color kPaper = eng::Color::Rgba8(255, 250, 238);
const eng::Color kInk = eng::Color::Rgba8(70, 52, 40);

eng::GameObject* Button(const char* name, eng::Transform* parent, eng::Vec2 position,
                        const char* label, eng::Color color) {
  eng::GameObject* button = Rect(name, parent, {0.5f, 0}, {300, 110}, position);
  Image(button, color);
  Label(Rect("Label", button->transform(), {0.5f, 0.5f}, {300, 110}), label, 44, kInk);
  return button;
}

}  // namespace

ExitPanel* BuildExitPanel(eng::Transform* parent) {
  eng::GameObject* go = Fill("ExitPanel", parent);
  go->SetActive(false);
  Image(go, {0, 0, 0, 0.55f});
  eng::GameObject* window = Rect("ExitUI", go->transform(), {0.5f, 0.5f}, {860, 480});
  Image(window, kPaper);
  Label(Rect("Question", window->transform(), {0.5f, 1}, {760, 200}, {0, -140}),
        "确定要退出关卡吗？", 50, kInk);
  eng::GameObject* back = Button("Back_Button", window->transform(), {-180, 100}, "返回", kPaper);
  Button("Exit_Button", window->transform(), {180, 100}, "退出", kBarFill);
  eng::Ref<eng::GameObject> panelObject(go);
  BindClick(back, [panelObject] {
    if (auto* p = panelObject.get()) p->SetActive(false);
  });
  return go->AddComponent<ExitPanel>();
}

LoadingPanel* BuildLoadingPanel(eng::Transform* parent) {
  eng::GameObject* go = Fill("LoadingPanel", parent);
  go->SetActive(false);
  Image(go, kCover);
  Label(Rect("Tip", go->transform(), {0.5f, 0.5f}, {900, 120}, {0, 120}), "加载中……", 48, kPaper);
  eng::GameObject* slider = Rect("slider", go->transform(), {0.5f, 0.5f}, {760, 36});
  Image(slider, kBarBack);
  eng::UiImage* fill = Image(Fill("Image", slider->transform()), kBarFill);
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  auto* panel = go->AddComponent<LoadingPanel>();
  panel->Slider = fill;
  return panel;
}

NetworkErrorPanel* BuildNetworkErrorPanel(eng::Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  // Made active so the panel binds its buttons now, before the confirm's binding below.
  auto* panel =
      prefabs ? prefabs->InstantiateAs<NetworkErrorPanel>(kNetworkErrorPanel, parent) : nullptr;
  if (!panel) return nullptr;
  // Confirming does nothing else, so it must at least take the notice away.
  eng::Ref<NetworkErrorPanel> self(panel);
  BindClick(panel->Notarize_button.get(), [self] {
    if (NetworkErrorPanel* p = self.get()) {
      p->Notarize();
      p->OnExit();
    }
  });
  panel->gameObject()->SetActive(false);
  return panel;
}

void OpenNetworkErrorPanel(NetworkErrorPanel* panel) {
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  panel->OnEnter();
}

}  // namespace return_panel_builders
