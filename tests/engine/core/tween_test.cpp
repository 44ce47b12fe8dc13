/*
 * Checks easing curves, single tweens, loops, sequences and Bezier moves against a clock stepped
 * by hand. A Tweens call starts an animation on a transform or a setter function, chained calls
 * add ease, delay, loops and completion, and Advance drives it. The tests then read the transform,
 * the captured value or the completion counter. Linear easing is set where a value is checked
 * partway, so that it follows directly from the elapsed time.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it covers the curves from Linear to InOutBounce only while they
  // stay contiguous; one added outside that range is not tested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
  }
}

TEST(Ease, KnownMidpointsAndOvershoot) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  // Out curves mirror the In curves: 1 - (1 - 0.5)^2 = 0.75, and for OutQuart 1 - 0.5^4 = 0.9375.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(Evaluate(Ease::OutQuart, 0.5f), 1 - 0.0625f, 1e-6);
  // OutBack with the standard overshoot peaks about 10 % past the end.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Tween, ReachesItsEndValueAndCompletesOnce) {
  Harness h;
  auto* go = GameObject::Create("t");
  int completed = 0;
  Tweens::LocalMove(go->transform(), {100, 50, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  h.Advance(0.25);
  // The move covers 200 units per second, so a tolerance of 2 allows 0.01 s of frame rounding.
  EXPECT_NEAR(go->transform()->localPosition().x, 50, 2.0);
  h.Advance(0.5);
  EXPECT_EQ(go->transform()->localPosition(), (Vec3{100, 50, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(h.app().tweens().activeCount(), 0);
}

TEST(Tween, StartValueIsReadAfterTheDelay) {
  Harness h;
  auto* go = GameObject::Create("t");
  Tweens::LocalMove(go->transform(), {10, 0, 0}, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
  h.Advance(0.1);
  go->transform()->SetLocalPosition({5, 0, 0});  // moved before the tween starts
  // At 0.35 s the tween is 0.05 s into its 0.2 s run, near 6.25 when it starts from 5. Had it
  // taken the start value at creation, x would be about 2.5 and fail the first check.
  h.Advance(0.25);
  float x = go->transform()->localPosition().x;
  EXPECT_GT(x, 5.0f);
  EXPECT_LT(x, 10.0f);
  h.Advance(0.2);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
}

TEST(Tween, KillNeverCompletesButKillCompleteDoes) {
  Harness h;
  auto* go = GameObject::Create("t");
  int a = 0, b = 0;
  auto t1 = Tweens::Scale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++a; });
  h.Advance(0.1);
  t1.Kill();
  h.Advance(2.0);
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(t1.IsActive());

  auto t2 = Tweens::Scale(go->transform(), 3.0f, 1.0f).OnComplete([&] { ++b; });
  h.Step();
  // Passing true jumps to the end value and runs OnComplete within the call, without another
  // frame.
  t2.Kill(true);
  EXPECT_EQ(b, 1);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.0f);
}

TEST(Tween, KillByTargetAndDeathWithTarget) {
  Harness h;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int done = 0;
  Tweens::LocalMove(a->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++done; });
  Tweens::LocalMove(b->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++done; });
  // Kill by target returns how many tweens it ended; the one on b is left for the destruction
  // below.
  EXPECT_EQ(Tweens::Kill(a->transform()), 1);
  GameObject::Destroy(b);
  h.Advance(2.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(h.app().tweens().activeCount(), 0);
}

TEST(Tween, ASequencePartDiesWithItsTarget) {
  Harness h;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int done = 0;
  auto seq = Tweens::Sequence();
  // The parts play back to back, a from 0 to 0.5 s and b from 0.5 to 1 s, so a is destroyed
  // halfway through its own part. Unlike a lone tween, the sequence still completes.
  seq.Append(Tweens::LocalMove(a->transform(), {1, 0, 0}, 0.5f))
      .Append(Tweens::LocalMove(b->transform(), {1, 0, 0}, 0.5f))
      .OnComplete([&] { ++done; });
  h.Advance(0.25);
  GameObject::Destroy(a);
  h.Advance(1.0);  // the sequence steps past a's part without touching the gone object
  EXPECT_EQ(b->transform()->localPosition().x, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(h.app().tweens().activeCount(), 0);
}

TEST(Tween, LoopsRestartYoyoAndEndless) {
  Harness h;
  float restart = -1, yoyo = -1, endless = -1;
  int doneRestart = 0;
  Tweens::Float(0, 10, 1.0f, [&](float v) { restart = v; })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Restart)
      .OnComplete([&] { ++doneRestart; });
  Tweens::Float(0, 10, 1.0f, [&](float v) { yoyo = v; })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  auto forever = Tweens::Float(0, 10, 1.0f, [&](float v) { endless = v; })
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
  // Halfway through the second loop restart is climbing and yoyo is falling, yet both read 5; only
  // their final values tell them apart. One 0.05 s frame is 0.5 units, hence the 0.6 tolerance.
  h.Advance(1.5, 0.05);
  EXPECT_NEAR(restart, 5, 0.6);
  EXPECT_NEAR(yoyo, 5, 0.6);
  EXPECT_EQ(doneRestart, 0);
  h.Advance(0.6, 0.05);
  EXPECT_FLOAT_EQ(restart, 10);  // restart ends at the end value
  EXPECT_FLOAT_EQ(yoyo, 0);      // two yoyo loops end where they began
  // OnComplete waits for the last loop instead of firing once per loop.
  EXPECT_EQ(doneRestart, 1);
  h.Advance(30, 0.05);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_GE(endless, 0);
  EXPECT_LE(endless, 10);
}

TEST(Tween, SequenceAppendJoinInsertAndCallbacks) {
  Harness h;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  std::vector<std::string> log;
  auto seq = Tweens::Sequence();
  // The timeline is both moves from 0 to 0.5 s, the callback at 0.5, the interval up to 0.75 and
  // the scale up to 1 s. Join shares the start of the previous part, and the inserted rotation
  // ends at 0.1 s, so neither lengthens the whole.
  seq.Append(Tweens::LocalMove(a->transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(Tweens::LocalMove(b->transform(), {0, 10, 0}, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("mid"); })
      .AppendInterval(0.25f)
      .Append(Tweens::Scale(a->transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
      .Insert(0.0f, Tweens::LocalRotate(b->transform(), 90, 0.1f))
      .OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  h.Advance(0.25, 0.05);
  EXPECT_NEAR(a->transform()->localPosition().x, 5, 0.6);
  EXPECT_NEAR(b->transform()->localPosition().y, 5, 0.6);
  EXPECT_FLOAT_EQ(b->transform()->localRotation(), 90);
  EXPECT_TRUE(log.empty());
  h.Advance(0.3, 0.05);
  EXPECT_EQ(log, std::vector<std::string>{"mid"});
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);  // still in the interval
  h.Advance(0.5, 0.05);
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
}

TEST(Tween, StaleHandleDoesNotReachANewerTween) {
  Harness h;
  auto* a = GameObject::Create("a");
  auto old = Tweens::Scale(a->transform(), 2.0f, 0.1f);
  h.Advance(0.2);
  auto fresh = Tweens::Scale(a->transform(), 3.0f, 1.0f);  // likely reuses the slot
  // The first tween has already finished, so its handle must do nothing, even if its storage now
  // belongs to the new tween.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST(Tween, QuadBezierPassesThroughItsEnds) {
  Vec3 p0{0, 0, 0}, c{5, 10, 0}, p2{10, 0, 0};
  EXPECT_EQ(QuadBezier(p0, c, p2, 0), p0);
  EXPECT_EQ(QuadBezier(p0, c, p2, 1), p2);
  // The weights at 0.5 are 1/4, 1/2 and 1/4, so y is half of 10. The curve is pulled towards the
  // control point but does not pass through it.
  Vec3 mid = QuadBezier(p0, c, p2, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 5);
  EXPECT_FLOAT_EQ(mid.y, 5);
  Harness h;
  auto* a = GameObject::Create("a");
  // No start point is given; the move begins where the transform is.
  Tweens::QuadBezierMove(a->transform(), c, p2, 0.5f).SetEase(Ease::Linear);
  h.Advance(0.6);
  EXPECT_EQ(a->transform()->position(), p2);
}

}  // namespace
