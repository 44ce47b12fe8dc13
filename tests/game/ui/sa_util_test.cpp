// The shared motions: values, durations and curves, the fly-to path and the countdown text.
#include "game/ui/sa_util.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ease.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ui/base_static_anim.h"

namespace {

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(SAUtil, FormatTime1) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut, not rounded (599.99 gives 09:59), minutes run past 59 instead of turning
  // into hours (6000 s gives 100:00), and a negative time reads as zero.
  for (Case c : {Case{65, "01:05"}, Case{3600, "60:00"}, Case{9.7f, "00:09"}, Case{0, "00:00"},
                 Case{599.99f, "09:59"}, Case{6000, "100:00"}, Case{-3, "00:00"}})
    EXPECT_EQ(SAUtil::FormatTime1(c.seconds), c.text) << c.seconds;
}

TEST(SAUtil, BezierSamplesStartAfterTheStartAndEndAtTheEnd) {
  const eng::Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{4, 0, 0};
  auto points = SAUtil::Bezier2Path(p0, p1, p2, 5);
  ASSERT_EQ(points.size(), 5u);
  // For a count of n the samples lie at t = 1/n, 2/n, up to 1, so the start point itself is not
  // among them. A count of 0 gives an empty path.
  const float ts[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    const float t = ts[i], u = 1 - t;
    ExpectNear(points[i], p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
  }
  // The weights are 0.36, 0.48 and 0.16, so x = 0.48 * 1 + 0.16 * 4 = 1.12 and y = 0.48 * 2 =
  // 0.96.
  ExpectNear(points[1], {1.12f, 0.96f, 0});  // t = 0.4 worked by hand
  EXPECT_TRUE(SAUtil::Bezier2Path(p0, p1, p2, 0).empty());
}

class SAUtilMotion : public ::testing::Test {
 protected:
  // The screen height set here is the distance the panel slides travel, so the 1920 expected below
  // comes from this line. The cast holds because the target is created with a RectTransform.
  SAUtilMotion() {
    eng::InstallUi(h.app());
    h.app().GetSystem<eng::Screen>()->Set(1080, 1920, 96);
    go = eng::GameObject::CreateWith<eng::RectTransform>("Target");
    rt = static_cast<eng::RectTransform*>(go->transform());
  }
  eng::Harness h;
  eng::GameObject* go = nullptr;
  eng::RectTransform* rt = nullptr;
};

TEST_F(SAUtilMotion, BezierMoveStartsAtStartFollowsTheSamplesAndArrivesScaledAndUpright) {
  // Starts at zero size and tilted by 30 degrees, so the final checks prove that the motion itself
  // scales and straightens the target.
  rt->SetLocalScale({0, 0, 0});
  rt->SetLocalRotation(30);
  int done = 0;
  const eng::Vec3 start{10, 10, 0}, control{10, 11, 0}, end{9, 10, 0};
  SAUtil::doBezierMove(
      rt, start, control, end, 0.75f, 5, eng::Ease::Linear, [&] { ++done; }, 1);
  ExpectNear(rt->position(), start);
  // Every position on the way lies on one of the straight segments between the samples.
  auto path = SAUtil::Bezier2Path(start, control, end, 5);
  // The samples leave out the start, so it is added to give the first segment its beginning.
  path.insert(path.begin(), start);
  for (int i = 0; i < 44; ++i) {
    h.Step();
    const eng::Vec3 p = rt->position();
    float best = 1e9f;
    for (size_t k = 1; k < path.size(); ++k) {
      const eng::Vec3 a = path[k - 1], b = path[k];
      const eng::Vec3 ab = b - a;
      // Projects the position onto the segment's line and clamps to its ends, giving the nearest
      // point on the segment. The path's points are distinct, so the divisor is never zero, and z
      // can be left out because it is 0 throughout.
      float t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
      t = std::clamp(t, 0.0f, 1.0f);
      best = std::min(best, eng::Vec3::Distance(p, a + ab * t));
    }
    EXPECT_LT(best, 1e-3f) << "frame " << i;
  }
  h.Advance(0.1);
  ExpectNear(rt->position(), end);
  ExpectNear(rt->localScale(), {1, 1, 1});
  EXPECT_NEAR(rt->localRotation(), 0, 1e-4);
  EXPECT_EQ(done, 1);
}

TEST_F(SAUtilMotion, ScaleOperationsUseTheirCurves) {
  struct Case {
    const char* name;
    std::function<void()> start;
    float from, to;
    eng::Ease ease;
    float seconds;
  };
  const Case cases[] = {
      {"ShowPanelScale", [&] { SAUtil::ShowPanelScale(rt, {}, 0.4f); }, 0, 1, eng::Ease::OutQuart,
       0.4f},
      {"HidePanelScale", [&] { SAUtil::HidePanelScale(rt, {}, 0.4f); }, 1, 0, eng::Ease::InQuart,
       0.4f},
      {"WindowScaleShow", [&] { SAUtil::WindowScaleShow(rt, 0.35f, {}); }, 0, 1,
       eng::Ease::OutQuart, 0.35f},
      {"HideWindowScale", [&] { SAUtil::HideWindowScale(rt, 0.4f, {}); }, 1, 0, eng::Ease::InBack,
       0.4f},
  };
  for (const Case& c : cases) {
    // Undoes the previous case, which may have left the target at zero size.
    rt->SetLocalScale({1, 1, 1});
    c.start();
    // Ten steps of a twentieth take each motion to half its duration, whatever its length: for 0.4
    // s that is 10 * 0.02 = 0.2 s. The expected value is therefore the curve at 0.5, spread
    // between from and to.
    h.Step(10, c.seconds / 20);
    const float expected = c.from + (c.to - c.from) * eng::Evaluate(c.ease, 0.5f);
    EXPECT_NEAR(rt->localScale().x, expected, 1e-3f) << c.name;
    h.Advance(c.seconds);
    EXPECT_NEAR(rt->localScale().x, c.to, 1e-4f) << c.name;
  }
}

TEST_F(SAUtilMotion, APulseStartedTwiceIsOnePulseRestartedFromFullSize) {
  SAUtil::DoScaleLoops(rt);
  h.Advance(0.5);
  const float midway = rt->localScale().x;
  EXPECT_LT(midway, 1);
  EXPECT_GT(midway, 0.8f);
  SAUtil::DoScaleLoops(rt);
  EXPECT_FLOAT_EQ(rt->localScale().x, 1);
  // The second call must replace the first tween; two pulses on one target would both write its
  // scale.
  EXPECT_EQ(eng::Tweens::Manager().activeCount(), 1);
  h.Advance(1.0);
  EXPECT_NEAR(rt->localScale().x, 0.8f, 1e-3);  // one second each way
  h.Advance(1.0);
  EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-3);
}

TEST_F(SAUtilMotion, ShowingDuringASlideOutCancelsItWithoutItsCompletion) {
  int hidden = 0, shown = 0;
  rt->SetAnchoredPosition({0, 0});
  SAUtil::HidePanelMove(
      rt, [&] { ++hidden; }, 0.5f);
  h.Advance(0.25);
  SAUtil::ShowPanelMove(
      rt, [&] { ++shown; }, 0.5f);
  // The jump to one screen height happens in the call itself, before any frame, and does not
  // continue from where the slide out had got to.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 1920);
  h.Advance(1);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0);
}

TEST_F(SAUtilMotion, AnchoredMoveOvershootsAndWorldMoveScales) {
  // The Vec2 overload moves the anchored position; the Vec3 one further down moves the world
  // position and also takes a final scale.
  SAUtil::MovePos(rt, eng::Vec2{0, 0}, eng::Vec2{100, 0}, 0.5f, {});
  float furthest = 0;
  for (int i = 0; i < 40; ++i) {
    h.Step();
    // The peak is tracked on every frame because the overshoot has gone again by the end of the
    // move.
    furthest = std::max(furthest, rt->anchoredPosition().x);
  }
  EXPECT_GT(furthest, 105);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 100);

  int done = 0;
  eng::GameObject* world = eng::GameObject::Create("World");
  SAUtil::MovePos(world->transform(), eng::Vec3{3, 4, 0}, 2.0f, 0.5f, [&] { ++done; });
  h.Advance(0.6);
  ExpectNear(world->transform()->position(), {3, 4, 0});
  ExpectNear(world->transform()->localScale(), {2, 2, 2});
  EXPECT_EQ(done, 1);
}

TEST_F(SAUtilMotion, AFoundItemGrowsToTwiceItsSizeAndBack) {
  int done = 0;
  BaseStaticAnim::LookingThings(rt, [&] { ++done; });
  // Half of the 1.5 s motion, in 30 even steps that end at the peak. The completion belongs to the
  // end of the way back, so it must not have run yet.
  h.Advance(0.75, 0.75 / 30);
  EXPECT_NEAR(rt->localScale().x, 2, 1e-3);
  EXPECT_EQ(done, 0);
  h.Advance(0.8);
  EXPECT_NEAR(rt->localScale().x, 1, 1e-3);
  EXPECT_EQ(done, 1);
  int shone = 0;
  BaseStaticAnim::ButtonShiny(rt, [&] { ++shone; });
  // No time is advanced here: ButtonShiny runs its completion within the call.
  EXPECT_EQ(shone, 1);
}

}  // namespace
