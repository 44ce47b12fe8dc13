// The frame profiler: what recording costs a frame, and the pattern every screen's benchmark
// follows — run the screen's frames on the headless back end and report the profiler's p50 per
// phase (milliseconds) as counters beside the frame time.
//
//   BM_ProfilerCostPerFrame/N  a frame's recording: the App's nine phase switches and N
//                              rasteriser scopes (one per draw call), against the 10 µs budget
//   BM_MainSceneFrame          a whole frame of the home, headless, software rasteriser
#include "engine/core/frame_profiler.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_folder.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"

namespace {

using P = eng::FrameProfiler;

void BM_ProfilerCostPerFrame(benchmark::State& state) {
  P profiler;
  const int drawCalls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    profiler.BeginFrame();
    for (P::Phase p : {P::kUpdate, P::kFixed, P::kUpdate, P::kTweensRoutines, P::kLateUpdate,
                       P::kEndOfFrame, P::kDrawList}) {
      profiler.Switch(p);
    }
    for (int i = 0; i < drawCalls; ++i) P::Scope raster(&profiler, P::kRaster);
    { P::Scope present(&profiler, P::kPresent); }
    profiler.EndFrame();
  }
  benchmark::DoNotOptimize(profiler.Recent(0).total);
}
BENCHMARK(BM_ProfilerCostPerFrame)
    ->Arg(0)
    ->Arg(31)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

// Puts the profiler's view of the timed frames next to Google Benchmark's own figures.
void ReportPhases(benchmark::State& state, const P& profiler, size_t frames) {
  P::Report r = profiler.Summary(frames);
  state.counters["frame_p50_ms"] = r.frame.p50;
  state.counters["frame_p99_ms"] = r.frame.p99;
  for (size_t p = 0; p < P::kPhaseCount; ++p)
    state.counters[std::string(P::Name(static_cast<P::Phase>(p))) + "_p50_ms"] = r.phase[p].p50;
}

void BM_MainSceneFrame(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-frame");
  eng::WindowOptions o;
  o.headless = true;
  auto backend = eng::SdlBackend::Create(o);
  if (!backend) return state.SkipWithError("no headless back end");
  eng::App app(std::move(backend));
  std::string flag = "--data-dir=" + data.path, error;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  if (!StartGamePlatform(app, 2, argv, &error)) return state.SkipWithError(error.c_str());
  eng::InstallUi(app);
  start_scene::Register(app.scenes());
  main_scene::Register(app.scenes());
  level_scenes::RegisterPlaceholders(app.scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
  for (int i = 0; i < 600 && !(GameDataManager::Instance && GameDataManager::Instance->isFinish);
       ++i)
    app.Tick(1.0 / 60);
  if (!GameDataManager::Instance) return state.SkipWithError("the home did not come up");
  for (int i = 0; i < 180; ++i) app.Tick(1.0 / 60);  // past the start-of-game cover
  app.profiler().Clear();
  size_t frames = 0;
  for (auto _ : state) {
    app.Tick(1.0 / 60);
    ++frames;
  }
  ReportPhases(state, app.profiler(), frames);
  if (auto* r = eng::FrameRenderer::Get()) state.counters["draw_calls"] = r->lastFrame().drawCalls;
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
