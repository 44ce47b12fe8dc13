// The frame profiler charges each stretch of a frame to the phase it belongs to. A fake clock
// moves only where the test says work happens, so each phase's share is known exactly.
#include "engine/core/frame_profiler.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

int64_t gNow = 0;
int64_t FakeNanoseconds() {
  return gNow;
}

using P = FrameProfiler;

struct Busy : Component {
  int fixedSteps = 0;
  void FixedUpdate() override {
    gNow += 300;
    ++fixedSteps;
  }
  void Update() override { gNow += 2000; }
  void LateUpdate() override { gNow += 1000; }
};

struct BusySystem : System {
  void OnEarlyUpdate() override { gNow += 400; }
  void OnLateUpdate() override { gNow += 5; }
  void OnEndOfFrame() override { gNow += 600; }
};

// Draws like a back end: builds the frame, hands triangles to the device, then presents.
struct BusyBackend : Backend {
  void Render(App& app) override {
    gNow += 800;
    {
      FrameProfiler::Scope raster(&app.profiler(), P::kRaster);
      gNow += 900;
    }
    gNow += 10;  // back in the frame builder
    FrameProfiler::Scope present(&app.profiler(), P::kPresent);
    gNow += 100;
  }
};

Routine EveryFrame() {
  for (;;) {
    gNow += 70;
    co_await NextFrame();
  }
}

TEST(FrameProfiler, EachStretchOfTheFrameIsChargedToItsPhase) {
  Harness h(std::make_unique<BusyBackend>());
  h.app().profiler().SetClock(&FakeNanoseconds);
  h.app().AddSystem(std::make_unique<BusySystem>());
  Busy* busy = GameObject::Create("busy")->AddComponent<Busy>();
  busy->StartCoroutine(EveryFrame());
  float value = 0;
  h.app().tweens().To<float>(
      nullptr, {}, [&] { return value; },
      [&](const float& v) {
        value = v;
        gNow += 50;
      },
      1.0f, 100.0f);
  h.Step(3);  // starts and the first routine step are behind us

  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    const int stepsBefore = busy->fixedSteps;
    h.Step(1, 1.0 / 30);  // a long frame: always at least one fixed step
    const int steps = busy->fixedSteps - stepsBefore;
    ASSERT_GE(steps, 1);
    const FrameProfiler::Frame& f = h.app().profiler().Recent(0);
    EXPECT_EQ(f.phase[P::kInput], 400);
    EXPECT_EQ(f.phase[P::kFixed], 300 * steps);
    EXPECT_EQ(f.phase[P::kUpdate], 2000);
    EXPECT_EQ(f.phase[P::kTweensRoutines], 70 + 50);
    EXPECT_EQ(f.phase[P::kLateUpdate], 1000 + 5);
    EXPECT_EQ(f.phase[P::kEndOfFrame], 600);
    EXPECT_EQ(f.phase[P::kDrawList], 800 + 10);
    EXPECT_EQ(f.phase[P::kRaster], 900);
    EXPECT_EQ(f.phase[P::kPresent], 100);
    EXPECT_EQ(f.total, std::accumulate(f.phase.begin(), f.phase.end(), int64_t{0}));
    EXPECT_EQ(f.total, 400 + 300 * steps + 2000 + 120 + 1005 + 600 + 810 + 900 + 100);
  }
}

TEST(FrameProfiler, PercentilesOverTheLastFrames) {
  FrameProfiler p(&FakeNanoseconds);
  // Frames of 1, 2, ... 200 ms, all in Update.
  for (int ms = 1; ms <= 200; ++ms) {
    p.BeginFrame();
    p.Switch(P::kUpdate);
    gNow += int64_t{ms} * 1'000'000;
    p.EndFrame();
  }
  struct Case {
    size_t frames;
    size_t counted;
    double p50, p99, max;
  };
  const Case cases[] = {
      {100, 100, 150, 199, 200},  // frames 101..200
      {10, 10, 195, 200, 200},    // frames 191..200
      {1, 1, 200, 200, 200},
      {5000, 200, 100, 198, 200},  // more than were recorded: all of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    FrameProfiler::Report r = p.Summary(c.frames);
    EXPECT_EQ(r.frames, c.counted);
    EXPECT_DOUBLE_EQ(r.frame.p50, c.p50);
    EXPECT_DOUBLE_EQ(r.frame.p99, c.p99);
    EXPECT_DOUBLE_EQ(r.frame.max, c.max);
    EXPECT_DOUBLE_EQ(r.phase[P::kUpdate].max, c.max);
    EXPECT_DOUBLE_EQ(r.phase[P::kRaster].max, 0);
  }
  EXPECT_EQ(FrameProfiler::Format(p.Summary(1)),
            "frames=1 unit=ms frame=200.000/200.000/200.000 input=0.000/0.000/0.000 "
            "fixed=0.000/0.000/0.000 update=200.000/200.000/200.000 "
            "tweens_routines=0.000/0.000/0.000 late_update=0.000/0.000/0.000 "
            "end_of_frame=0.000/0.000/0.000 draw_list=0.000/0.000/0.000 "
            "raster=0.000/0.000/0.000 present=0.000/0.000/0.000");
  // The ring keeps the latest frames once it is full.
  for (size_t i = 0; i < FrameProfiler::kCapacity; ++i) {
    p.BeginFrame();
    gNow += 1000;
    p.EndFrame();
  }
  EXPECT_EQ(p.framesRecorded(), FrameProfiler::kCapacity);
  EXPECT_DOUBLE_EQ(p.Summary(FrameProfiler::kCapacity).frame.max, 0.001);
}

TEST(FrameProfiler, ScopesOutsideAFrameChargeNothing) {
  FrameProfiler p(&FakeNanoseconds);
  {
    FrameProfiler::Scope raster(&p, P::kRaster);  // a capture drawn between frames, say
    gNow += 5000;
  }
  EXPECT_EQ(p.framesRecorded(), 0u);
  p.BeginFrame();
  gNow += 10;
  p.EndFrame();
  EXPECT_EQ(p.Recent(0).total, 10);
  EXPECT_EQ(p.Recent(0).phase[P::kInput], 10);
  EXPECT_EQ(p.Recent(0).phase[P::kRaster], 0);
}

}  // namespace
}  // namespace eng
