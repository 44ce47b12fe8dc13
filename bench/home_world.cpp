// The café with every area bought and every slot furnished (seeded through the home's own
// unlock operations):
//
//   BM_BuildWholeHome/1   building the home from the records and the save, pictures decoded
//                         afresh (as at a start); /0 with the pictures already decoded. The
//                         counter save_writes is how often the save file was rewritten by the
//                         builds (nothing changed, so it should stay 0).
//   BM_HomeFrameAllAreas  one whole frame of that home headless at 540x960, software rasteriser:
//                         the profiler's p99 of the engine and game part (everything before the
//                         rasteriser) and of the software-rendered frame, and the resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/home/create_home_scence.h"
#include "game/home/home_sprites.h"
#include "game/home/home_templates.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/player_seed.h"

namespace {

namespace fs = std::filesystem;
using P = eng::FrameProfiler;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_BuildWholeHome(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const bool cold = state.range(0) != 0;
  BenchFolder data("bench-home");
  std::string error;
  if (!SeedFurnished(data.path, &error)) return state.SkipWithError(error.c_str());
  auto app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  const std::string save = data.path + "/mossgateData";
  const auto before = fs::last_write_time(save);
  eng::GameObject* previous = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    if (previous) eng::GameObject::Destroy(previous);
    app->Tick(1.0 / 60);  // destruction and any write land at the end of a frame
    if (cold) home_sprites::Clear();
    state.ResumeTiming();
    previous = eng::GameObject::Create("CreateHomeScence");
    auto* home = previous->AddComponent<CreateHomeScence>();
    home->slotTemplate = home_templates::Slot();
    home->areaTemplate = home_templates::Area();
    home->InitializeHome();
    benchmark::DoNotOptimize(home->HomeObjectDic.size());
  }
  app->Tick(1.0 / 60);
  state.counters["save_writes"] = fs::last_write_time(save) == before ? 0 : 1;
  state.counters["slots"] = double(CreateHomeScence::Instance->HomeObjectDic.size());
}
BENCHMARK(BM_BuildWholeHome)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

void BM_HomeFrameAllAreas(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-home-frame");
  std::string error;
  if (!SeedFurnished(data.path, &error)) return state.SkipWithError(error.c_str());
  auto app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  app->profiler().Clear();
  size_t frames = 0;
  for (auto _ : state) {
    app->Tick(1.0 / 60);
    ++frames;
  }
  const P& profiler = app->profiler();
  std::vector<double> cpu, raster;
  for (size_t i = 0; i < std::min(frames, profiler.framesRecorded()); ++i) {
    const P::Frame& f = profiler.Recent(i);
    int64_t before = 0;
    for (size_t p = 0; p < P::kRaster; ++p) before += f.phase[p];
    cpu.push_back(double(before) / 1e6);
    raster.push_back(double(f.total) / 1e6);
  }
  state.counters["engine_game_p99_ms"] = P99(cpu);
  state.counters["frame_p99_ms"] = P99(raster);
  state.counters["resident_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_HomeFrameAllAreas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
