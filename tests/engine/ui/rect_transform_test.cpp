/*
 * Checks the layout arithmetic of UI rectangles: how anchors, pivot, anchored position and size
 * delta become a local rect and position, how children follow a resized parent, and how screen
 * points map into a rect and back. The tests build elements under a canvas, change them through
 * setters and read the result at once or after a UI refresh. The last test turns to the canvas
 * itself and checks its scale against several screen sizes. Until then the expected numbers rest
 * on the fixture's 1080 x 1920 screen, where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include "engine/world/camera.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndSizeDelta) {
  struct Case {
    Vec2 amin, amax, pivot, pos, sizeDelta;
    Rect wantRect;   // local, relative to the pivot
    Vec2 wantLocal;  // pivot in the parent's space (parent 400 x 200, centred pivot)
  };
  // Size is the anchor span times the parent's size, plus sizeDelta; position is measured from the
  // anchors. In the third row the anchor is the parent's top-left corner at (-200, 100), so (5,
  // -5) puts the pivot at (-195, 95). In the fourth the bottom edge is stretched, giving a width
  // of 400 + 0 and a y of -100 + 8 = -92.
  const Case cases[] = {
      {{0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {-50, -25, 100, 50},
       {10, 20}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
      {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {60, 40}, {0, -40, 60, 40}, {-195, 95}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {-200, 0, 400, 30}, {0, -92}},
      {{1, 0}, {1, 1}, {1, 0.5f}, {-4, 0}, {50, 0}, {-50, -100, 50, 200}, {196, 0}},
  };
  Canvas* c = MakeCanvas();
  RectTransform* parent = Node(c->transform(), "Parent", {0, 0}, {400, 200});
  for (const Case& k : cases) {
    RectTransform* rt = Node(parent, "Child", {}, {});
    rt->SetAnchors(k.amin, k.amax);
    rt->SetPivot(k.pivot);
    rt->SetAnchoredPosition(k.pos);
    rt->SetSizeDelta(k.sizeDelta);
    EXPECT_EQ(rt->rect(), k.wantRect);
    EXPECT_EQ(rt->localPosition().xy(), k.wantLocal);
  }
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildren) {
  Canvas* c = MakeCanvas();
  RectTransform* parent = Node(c->transform(), "Parent", {0, 0}, {400, 200});
  RectTransform* topRight = Node(parent, "TopRight", {-10, -10}, {20, 20});
  topRight->SetAnchors({1, 1}, {1, 1});
  RectTransform* fill = Node(parent, "Fill", {}, {});
  fill->Stretch();
  Vec3 before[4];
  topRight->GetWorldCorners(before);
  // The parent's pivot is centred, so growing by 200 x 100 moves its right edge by 100 and its top
  // edge by 50.
  parent->SetSizeDelta({600, 300});
  Vec3 after[4];
  topRight->GetWorldCorners(after);
  // The corner element keeps its offset from the parent's top-right corner.
  EXPECT_FLOAT_EQ(after[2].x - before[2].x, 100);
  EXPECT_FLOAT_EQ(after[2].y - before[2].y, 50);
  EXPECT_EQ(fill->rect(), (eng::Rect{-300, -150, 600, 300}));
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionStayConsistent) {
  Canvas* c = MakeCanvas();
  RectTransform* parent = Node(c->transform(), "Parent", {0, 0}, {400, 200});
  RectTransform* rt = Node(parent, "Child", {}, {});
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // Offsets are measured from the anchor corners, so an inset at the max corner is negative: 400 -
  // 10 - 30 = 360 and 200 - 20 - 40 = 140.
  EXPECT_EQ(rt->rect().width, 360);
  EXPECT_EQ(rt->rect().height, 140);
  EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
  // Moving through the plain transform interface moves the anchored position with it.
  rt->SetLocalPosition({50, 60, 0});
  EXPECT_EQ(rt->localPosition().xy(), (Vec2{50, 60}));
  Vec2 ap = rt->anchoredPosition();
  // The anchored position is relative to the anchors, so a wider parent must leave it unchanged.
  parent->SetSizeDelta({800, 200});
  EXPECT_EQ(rt->anchoredPosition(), ap);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnAnOverlayCanvas) {
  Canvas* c = MakeCanvas();
  RectTransform* panel = Node(c->transform(), "Panel", {100, -200}, {300, 100});
  panel->SetLocalScale({2, 2, 1});
  panel->SetLocalRotation(90);
  Vec2 local;
  ASSERT_TRUE(
      RectTransform::ScreenPointToLocalPointInRectangle(panel, S({100, -200}), nullptr, &local));
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  // Rotated 90 degrees and doubled: screen +y is local +x / 2.
  ASSERT_TRUE(
      RectTransform::ScreenPointToLocalPointInRectangle(panel, S({100, -100}), nullptr, &local));
  EXPECT_NEAR(local.x, 50, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  // This point is 280 pixels above the pivot, which is 140 along local x and inside the half width
  // of 150. The next one is 360 below, which is -180 and outside.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(panel, S({100, 80}), nullptr));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(panel, S({100, -560}), nullptr));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointThroughACamera) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({5, 3, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(9.6f);  // 100 screen pixels per world unit on a 1920-high screen
  Canvas* c = MakeCanvas();
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  RectTransform* panel = Node(c->transform(), "Panel", {200, 100}, {300, 100});
  UiSystem::Get()->Refresh();
  // The canvas covers the camera's view: canvas units stay screen pixels.
  Rect sr = panel->ScreenRect(cam);
  // The left edge is the screen centre 540, plus the panel's 200, minus half its width: 590.
  EXPECT_NEAR(sr.x, 540 + 200 - 150, 0.01);
  EXPECT_NEAR(sr.y, 960 + 100 - 50, 0.01);
  EXPECT_NEAR(sr.width, 300, 0.01);
  Vec2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(panel, S({230, 110}), cam, &local));
  EXPECT_NEAR(local.x, 30, 1e-2);
  EXPECT_NEAR(local.y, 10, 1e-2);
  // A world point maps back to the same screen pixel.
  Vec2 w = panel->TransformPoint({30, 10, 0}).xy();
  Vec2 s = RectTransform::WorldToScreenPoint(cam, {w.x, w.y, 0});
  EXPECT_NEAR(s.x, 540 + 230, 1e-2);
  EXPECT_NEAR(s.y, 960 + 110, 1e-2);
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // The design size is 1080 x 1920. Match 1 follows the height (2400 / 1920 = 1.25) and match 0
  // the width. At 0.5 the two ratios blend as a geometric mean: sqrt(1440 / 1080 * 1) = 1.1547.
  const Case cases[] = {{1080, 1920, 1, 1},
                        {540, 960, 1, 0.5f},
                        {1080, 2400, 1, 1.25f},
                        {1080, 2400, 0, 1},
                        {1440, 1920, 0.5f, 1.1547f}};
  Canvas* c = MakeCanvas();
  for (const Case& k : cases) {
    h.app().GetSystem<Screen>()->Set(k.w, k.h, 96);
    c->SetMatchWidthOrHeight(k.match);
    UiSystem::Get()->Refresh();
    EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-3) << k.w << "x" << k.h;
    // Whatever the match, the canvas must still cover the screen exactly, so its size times its
    // scale gives the pixels back.
    Vec2 size = c->rectTransform()->size();
    EXPECT_NEAR(size.x * k.scale, static_cast<float>(k.w), 0.01);
    EXPECT_NEAR(size.y * k.scale, static_cast<float>(k.h), 0.01);
  }
}

}  // namespace
}  // namespace eng::testing
