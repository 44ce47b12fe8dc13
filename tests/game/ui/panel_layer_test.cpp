// What draws over what on the panel canvas: each panel's layer decides, whatever order the
// panels were made in, and a tap reaches the topmost open panel.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/startup/scene_load_panel.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

constexpr eng::Vec2 kMiddle{540, 960};

// Which of `panels` the topmost hit at the middle of the screen belongs to (nullptr: none).
eng::Component* Under(std::initializer_list<eng::Component*> panels) {
  eng::GameObject* hit = Shell::TopHit(kMiddle);
  if (!hit) return nullptr;
  for (eng::Component* p : panels)
    if (hit->transform()->IsChildOf(p->transform())) return p;
  return nullptr;
}

// A dialog made while the game runs, after every panel of the scene: a full-screen body that
// catches taps.
BasePanel* MakeLatePanel(PanelManager* panels, PanelLayer layer) {
  eng::GameObject* go =
      eng::GameObject::CreateWith<eng::RectTransform>("Late", panels->transform());
  go->SetActive(false);
  eng::RectOf(go)->SetAnchors({0, 0}, {1, 1});
  eng::RectOf(go)->SetSizeDelta({0, 0});
  auto* group = go->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  go->AddComponent<eng::UiImage>();
  auto* panel = go->AddComponent<BasePanel>();
  panel->layer = layer;
  go->SetActive(true);
  return panel;
}

TEST(PanelLayers, TheListUnderDialogsUnderThePromptUnderTheCover) {
  GameTestEnv env;
  Shell s(env);
  FindListEnterManager* list = FindListEnterManager::Instance.get();
  SceneLoadPanel* cover = s.panels->sceneLoad_panel.get();
  ASSERT_TRUE(list && s.settings && s.prompt && cover);
  std::initializer_list<eng::Component*> all = {list, s.settings, s.prompt, cover};

  s.Tap(s.top->mainPlay_button.get());
  ASSERT_TRUE(list->shown());
  EXPECT_EQ(Under(all), list);
  s.settings->Open();  // made before the list, drawn over it
  env.h().Advance(0.6);
  EXPECT_EQ(Under(all), s.settings);
  s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
  env.h().Advance(0.6);
  EXPECT_EQ(Under(all), s.prompt);
  cover->ShowPanel();
  env.h().Step();
  EXPECT_EQ(Under(all), cover);
}

TEST(PanelLayers, APanelMadeLaterTakesItsPlaceByItsLayer) {
  struct Case {
    PanelLayer layer;
    bool overThePrompt;
    bool overTheCover;
  };
  for (Case c : {Case{PanelLayer::Home, false, false}, Case{PanelLayer::Panel, false, false},
                 Case{PanelLayer::Popup, false, false}, Case{PanelLayer::Prompt, true, false},
                 Case{PanelLayer::Cover, true, true}, Case{PanelLayer::Overlay, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.layer));
    GameTestEnv env;
    Shell s(env);
    SceneLoadPanel* cover = s.panels->sceneLoad_panel.get();
    BasePanel* late = MakeLatePanel(s.panels, c.layer);
    EXPECT_EQ(s.panels->LayerOf(late->gameObject()), c.layer);
    late->Open();
    env.h().Advance(0.6);
    EXPECT_EQ(Under({late, s.prompt, cover}), late);
    s.prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
    env.h().Advance(0.6);
    EXPECT_EQ(Under({late, s.prompt, cover}),
              c.overThePrompt ? static_cast<eng::Component*>(late) : s.prompt);
    cover->ShowPanel();
    env.h().Step();
    EXPECT_EQ(Under({late, s.prompt, cover}),
              c.overTheCover ? static_cast<eng::Component*>(late) : cover);
  }
}

}  // namespace
