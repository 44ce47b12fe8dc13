// Frame cost of the core loop: many updating components, many running tweens, many waiting
// routines. Each benchmark iteration is one frame.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// Gives each object a minimal `Update`, so the frame cost measured is mostly the engine's
// dispatch; it also serves as the coroutine host in the routine benchmark.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void BM_Frame_10000UpdatingObjects(benchmark::State& state) {
  Harness h;
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  // Stepped once before the timed loop, so work done only on the first frame stays out of the
  // figures.
  h.Step();
  for (auto _ : state) h.app().Tick(1.0 / 60);
  state.counters["objects"] = static_cast<double>(h.app().objectCount());
}
BENCHMARK(BM_Frame_10000UpdatingObjects)->Unit(benchmark::kMillisecond);

void BM_Frame_2000Tweens(benchmark::State& state) {
  Harness h;
  std::vector<GameObject*> objs;
  for (int i = 0; i < 2000; ++i) {
    auto* go = GameObject::Create("t");
    // Endless yoyo loops keep the load constant: a single one-second pass would finish after about
    // 60 ticks of 1/60 s, leaving later iterations with nothing to move.
    Tweens::LocalMove(go->transform(), {100, 100, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    objs.push_back(go);
  }
  h.Step();
  for (auto _ : state) h.app().Tick(1.0 / 60);
  state.counters["tweens"] = h.app().tweens().activeCount();
}
BENCHMARK(BM_Frame_2000Tweens)->Unit(benchmark::kMillisecond);

Routine Waiting(int& n) {
  for (;;) {
    // At 1/60 s a tick this wait spans about 60,000 frames, so until then the benchmark measures
    // routines that stay suspended, not resumptions.
    co_await WaitForSeconds(1000.0);
    ++n;
  }
}

void BM_Frame_1000WaitingRoutines(benchmark::State& state) {
  Harness h;
  int n = 0;
  auto* host = GameObject::Create("h")->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) host->StartCoroutine(Waiting(n));
  h.Step();
  for (auto _ : state) h.app().Tick(1.0 / 60);
  state.counters["routines"] = static_cast<double>(h.app().scheduler().routineCount());
}
BENCHMARK(BM_Frame_1000WaitingRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
