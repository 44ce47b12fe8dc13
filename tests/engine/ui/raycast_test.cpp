#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/world/camera.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class RaycastTest : public UiTest {
 protected:
  std::vector<std::string> HitNames(Vec2 screen) {
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(screen, hits);
    std::vector<std::string> names;
    for (auto& r : hits) names.push_back(r.gameObject->name());
    return names;
  }
  std::string Top(Vec2 screen) {
    auto names = HitNames(screen);
    return names.empty() ? "" : names.front();
  }
};

// Stands in for the world's physics caster: one world object under every point.
class WorldCaster : public Raycaster {
 public:
  GameObject* target = nullptr;
  Camera* camera = nullptr;
  int layer = 0, order = 0;
  void Raycast(Vec2, std::vector<RaycastResult>& out) override {
    RaycastResult r;
    r.gameObject = target;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.distance = 10;
    out.push_back(r);
  }
  Camera* eventCamera() const override { return camera; }
};

TEST_F(RaycastTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  Img(low->transform(), "Back", {0, 0}, {400, 400});
  UiImage* front = Img(low->transform(), "Front", {0, 0}, {200, 200});
  Img(front->transform(), "FrontChild", {50, 0}, {50, 50});
  Img(high->transform(), "Popup", {-150, 0}, {100, 100});

  EXPECT_EQ(HitNames(S({0, 0})), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(Top(S({50, 0})), "FrontChild");  // a child draws after its parent
  EXPECT_EQ(Top(S({-150, 0})), "Popup");     // the higher sort order wins over later drawing
  EXPECT_EQ(Top(S({170, 170})), "Back");
  EXPECT_EQ(Top(S({300, 300})), "");

  high->SetSortingOrder(-1);
  EXPECT_EQ(Top(S({-150, 0})), "Back");
  front->SetRaycastTarget(false);
  EXPECT_EQ(Top(S({0, 0})), "Back");
  // A disabled caster lets the whole canvas through.
  low->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(Top(S({0, 0})), "");
}

TEST_F(RaycastTest, CanvasGroupsBlockOrLetThrough) {
  Canvas* c = MakeCanvas();
  Img(c->transform(), "Under", {0, 0}, {400, 400});
  UiImage* panel = Img(c->transform(), "Panel", {0, 0}, {300, 300});
  UiImage* button = Img(panel->transform(), "Button", {0, 0}, {100, 100});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

  EXPECT_EQ(Top(S({0, 0})), "Button");
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Top(S({0, 0})), "Under");  // the whole panel, child included, lets input through
  // A nested group that ignores its parents takes input again; one that does not stays blocked.
  auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
  EXPECT_EQ(Top(S({0, 0})), "Under");
  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(Top(S({0, 0})), "Button");
  // Alpha does not matter to hits: an invisible panel still blocks.
  group->SetBlocksRaycasts(true);
  group->SetAlpha(0);
  inner->SetIgnoreParentGroups(false);
  EXPECT_EQ(Top(S({0, 0})), "Button");
  // An inactive object is never hit.
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(Top(S({0, 0})), "Under");

  panel->gameObject()->SetActive(true);
  group->SetAlpha(0.5f);
  group->SetInteractable(false);
  inner->SetAlpha(0.5f);
  CanvasGroup::State s = CanvasGroup::Resolve(button->gameObject());
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
  EXPECT_FALSE(s.interactable);
}

TEST_F(RaycastTest, ClippersCutHitsOutsideTheirRect) {
  Canvas* c = MakeCanvas();
  UiImage* view = Img(c->transform(), "Viewport", {0, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  Img(view->transform(), "Row", {0, 100}, {200, 100});  // half inside, half above the view
  EXPECT_EQ(Top(S({0, 120})), "");                      // on the row, but outside the viewport
  EXPECT_EQ(Top(S({0, 75})), "Row");
  EXPECT_EQ(Top(S({0, 0})), "Viewport");
}

TEST_F(RaycastTest, WorldHitsSortAgainstCanvasesByCameraLayerAndOrder) {
  GameObject* camGo = GameObject::Create("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(9.6f);
  GameObject* sprite = GameObject::Create("Sprite");
  auto* world = camGo->AddComponent<WorldCaster>();
  world->target = sprite;
  world->camera = cam;
  world->order = 3;

  Canvas* camCanvas = MakeCanvas("CamCanvas");
  camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  camCanvas->SetWorldCamera(cam);
  Img(camCanvas->transform(), "CamPanel", {0, 0}, {200, 200});
  EXPECT_EQ(Top(S({0, 0})), "Sprite");  // same layer, higher order in layer
  camCanvas->SetSortingOrder(4);
  EXPECT_EQ(Top(S({0, 0})), "CamPanel");
  world->layer = 1;
  EXPECT_EQ(Top(S({0, 0})), "Sprite");  // a higher sorting layer beats any order

  // An overlay canvas sits above everything a camera shows.
  Canvas* overlay = MakeCanvas("Overlay", -100);
  Img(overlay->transform(), "Hud", {0, 0}, {50, 50});
  EXPECT_EQ(Top(S({0, 0})), "Hud");
  EXPECT_TRUE(EventSystem::current()->IsPointerOverUI(S({0, 0})));
  overlay->gameObject()->SetActive(false);
  camCanvas->gameObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverUI(S({0, 0})));
  EXPECT_EQ(Top(S({0, 0})), "Sprite");
}

}  // namespace
}  // namespace eng::testing
