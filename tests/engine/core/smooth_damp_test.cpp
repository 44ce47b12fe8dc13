// The critically damped spring behind camera follow and zoom smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/math.h"

using namespace eng;

namespace {

constexpr float kNoCap = std::numeric_limits<float>::infinity();

TEST(SmoothDamp, OneStepMatchesTheSpringFormula) {
  // Reference values worked out by hand from the spring's formula.
  struct Case {
    float current, target, velocity, smoothTime, dt;
    float result, newVelocity;
  } cases[] = {
      {0, 10, 0, 0.3f, 0.1f, 1.451368f, 22.796353f},
      {5, -5, 2, 1.0f, 0.02f, 5.030909f, 1.076113f},
      {0, 10, 0, 0.1f, 1.0f, 9.899666f, 1.911132f},  // a long step stays short of the target
      {9, 10, 50, 0.3f, 0.1f, 10, 0},  // would fly past: lands on the target and stops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " v " << c.velocity);
    float v = c.velocity;
    EXPECT_NEAR(SmoothDamp(c.current, c.target, v, c.smoothTime, kNoCap, c.dt), c.result, 1e-4);
    EXPECT_NEAR(v, c.newVelocity, 1e-3);
  }
}

TEST(SmoothDamp, ConvergesWithoutOvershootAtAnyFrameRate) {
  for (float dt : {1.0f / 120, 1.0f / 30, 0.25f}) {
    SCOPED_TRACE(dt);
    float x = 0, v = 0;
    Vec3 p{0, 0, -10}, pv{};
    const Vec3 goal{4, -3, -10};
    float last = x;
    for (float t = 0; t < 3; t += dt) {
      x = SmoothDamp(x, 10, v, 0.3f, kNoCap, dt);
      p = SmoothDamp(p, goal, pv, 0.3f, kNoCap, dt);
      ASSERT_LE(x, 10);
      ASSERT_GE(x, last);  // never turns back either
      last = x;
      // The vector stays on the straight way to its goal.
      ASSERT_NEAR(p.x * -3 - p.y * 4, 0, 1e-3);
      ASSERT_LE(p.x, 4.0f + 1e-5f);
      ASSERT_FLOAT_EQ(p.z, -10);
    }
    EXPECT_NEAR(x, 10, 0.01f);  // ten smoothing times later it has arrived
    EXPECT_NEAR(Vec3::Distance(p, goal), 0, 0.01f);
  }
}

TEST(SmoothDamp, MaxSpeedCapsTheApproach) {
  float x = 0, v = 0;
  Vec2 p{}, pv{};
  const float dt = 0.02f;
  for (int i = 0; i < 50; ++i) {
    float before = x;
    Vec2 pb = p;
    x = SmoothDamp(x, 100, v, 0.5f, 2.0f, dt);
    p = SmoothDamp(p, {60, 80}, pv, 0.5f, 2.0f, dt);
    EXPECT_LE((x - before) / dt, 2.0f + 1e-3f);
    EXPECT_LE(Vec2::Distance(p, pb) / dt, 2.0f + 1e-3f);
  }
  EXPECT_GT(x, 1.0f);  // it still moves: about two units per second
  // At rest on the target it stays there.
  float still = 3, sv = 0;
  EXPECT_FLOAT_EQ(SmoothDamp(still, 3, sv, 0.3f, kNoCap, 0.02f), 3);
  EXPECT_FLOAT_EQ(sv, 0);
}

}  // namespace
