/*
 * Checks how a vertical scroll view moves its content by drag, fling, wheel, normalized position
 * and timed glide, and how it behaves at the edges. The fixture builds a view whose content is 800
 * units taller than the view, and the tests feed it input frame by frame and then read the
 * content's anchored y. That y is 0 at the top of the list and 800 at the bottom, while the
 * normalized position runs the other way, from 1 to 0.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace eng::testing {
namespace {

// A 400 x 400 view over 1200-tall content hung from the view's top.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    Canvas* c = MakeCanvas();
    UiImage* view = Img(c->transform(), "View", {0, 0}, {400, 400});
    content = Img(view->transform(), "Content", {}, {400, 1200})->rectTransform();
    // Anchor and pivot both sit on the top edge, so the anchored y is exactly the distance
    // scrolled.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
  }
  float Y() const { return content->anchoredPosition().y; }
  RectTransform* content;
  ScrollRect* scroll;
};

TEST_F(ScrollTest, ClampedContentNeverLeavesItsEdges) {
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  Drag(S({0, 0}), S({0, -300}));  // pull the top down
  EXPECT_FLOAT_EQ(Y(), 0);
  // The four drags cover 1200 units, enough to pass the 800 of travel even if part of each is
  // spent on starting the drag.
  Drag(S({0, -150}), S({0, 150}));
  Drag(S({0, -150}), S({0, 150}));
  Drag(S({0, -150}), S({0, 150}));
  Drag(S({0, -150}), S({0, 150}));
  EXPECT_FLOAT_EQ(Y(), 800);  // the bottom edge stops at the view's bottom
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, NormalizedPositionMapsBothWays) {
  // y = (1 - position) * 800, so 0.25 gives 600.
  const float cases[][2] = {{1, 0}, {0, 800}, {0.5f, 400}, {0.25f, 600}};
  for (auto& k : cases) {
    scroll->SetVerticalNormalizedPosition(k[0]);
    EXPECT_NEAR(Y(), k[1], 1e-3) << k[0];
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), k[0], 1e-5);
  }
  // Content no taller than the view has nowhere to go.
  content->SetSizeDelta({400, 300});
  content->SetAnchoredPosition({0, 0});
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollTest, ElasticEdgesGiveAndSpringBack) {
  scroll->movementType = MovementType::Elastic;
  // With inertia off, only the spring can move the content after release.
  scroll->inertia = false;
  Down(S({0, 0}));
  for (int i = 1; i <= 10; ++i) Move(S({0, -30.0f * i}));
  float pulled = Y();
  EXPECT_LT(pulled, -20);   // it gives ...
  EXPECT_GT(pulled, -270);  // ... with resistance (the finger went 270 past the first step)
  Up(S({0, -300}));
  h.Advance(1.0);
  EXPECT_NEAR(Y(), 0, 0.5);
}

TEST_F(ScrollTest, InertiaCarriesAFlingAndSlowsDown) {
  scroll->movementType = MovementType::Clamped;
  Down(S({0, -100}));
  // The finger rises 40 pixels a step, from -100 to 60, which pushes the content further down the
  // list.
  for (int i = 1; i <= 4; ++i) Move(S({0, -100.0f + 40 * i}));
  Up(S({0, 60}));
  float atRelease = Y();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 500);
  h.Step(10);
  EXPECT_GT(Y(), atRelease);
  EXPECT_LT(scroll->velocity().y, v0);
  h.Advance(5);
  // The comparison is exact: the speed has to end at zero, not just shrink towards it.
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(Y(), 800);
}

TEST_F(ScrollTest, SmoothScrollToGlidesToTheTarget) {
  int changes = 0;
  scroll->onValueChanged.Add([&](Vec2) { ++changes; });
  // The target is a normalized position, so (0, 0) means the bottom, y = 800.
  scroll->SmoothScrollTo({0, 0}, 0.45f);
  h.Step(6);
  EXPECT_GT(Y(), 0);
  EXPECT_LT(Y(), 800);
  h.Advance(0.5);
  EXPECT_NEAR(Y(), 800, 0.01);
  EXPECT_GT(changes, 2);
  // A target beyond the edge stops at the edge.
  scroll->SmoothScrollToContentPosition({0, 5000}, 0.2f);
  h.Advance(0.3);
  EXPECT_NEAR(Y(), 800, 0.01);
}

TEST_F(ScrollTest, WheelScrollsAndSwitchOffStopsIt) {
  scroll->movementType = MovementType::Clamped;
  // The pointer has to be over the view before the wheel turns, or the notches would not reach it.
  in().PushMouseMove(S({0, 0}));
  in().PushMouseWheel({0, -2}, false);  // two notches towards the user: further down the list
  h.Step(2);
  EXPECT_FLOAT_EQ(Y(), 2 * scroll->scrollSensitivity);
  // Switching off must block the wheel and the drag alike, so y stays at its earlier value.
  scroll->scrollEnabled = false;
  in().PushMouseWheel({0, -2}, false);
  h.Step(2);
  Drag(S({0, -100}), S({0, 100}));
  EXPECT_FLOAT_EQ(Y(), 2 * scroll->scrollSensitivity);
}

}  // namespace
}  // namespace eng::testing
