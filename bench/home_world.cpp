// The café with every area bought and every slot furnished (seeded through the home's own
// unlock operations):
//
//   BM_BuildWholeHome/1   building the home from the records and the save, pictures decoded
//                         afresh (as at a start); /0 with the pictures already decoded. The
//                         counter save_writes is how often the save file was rewritten by the
//                         builds (nothing changed, so it should stay 0). The floors are
//                         decoded at half size for the resting zoom and whole afterwards on a
//                         worker; full_pictures_ms is how long after the last build their full
//                         pictures were all in (not timed; earlier builds' are dropped unstarted,
//                         as a start has none running before its build).
//   BM_HomeFrameAllAreas  one whole frame of that home headless at 540x960, software rasteriser:
//                         the profiler's p99 of the engine and game part (everything before the
//                         rasteriser) and of the software-rendered frame, the resident memory
//                         and what the rasteriser holds in pre-scaled copies at the end.
//   BM_OpenReplacePanelNinePieces  opening the replacement panel on the hall's nine-piece
//                         painting: the grid of rows built from its prefab, ownership read.
//   BM_HomeFramePanning   a whole frame while one finger drags the café back and forth (zoomed
//                         in, so the camera really moves): the profiler's p99 of the engine and
//                         game part, as above.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "engine/assets/addressables.h"
#include "engine/assets/picture_refiner.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/home/camera_move.h"
#include "game/home/camera_move_out.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/home/home_sprites.h"
#include "game/home/home_templates.h"
#include "game/home/replace_panel.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/panel_manager.h"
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
  auto build = [&] {
    previous = eng::GameObject::Create("CreateHomeScence");
    auto* home = previous->AddComponent<CreateHomeScence>();
    home->slotTemplate = home_templates::Slot();
    home->areaTemplate = home_templates::Area();
    home->InitializeHome();
    benchmark::DoNotOptimize(home->HomeObjectDic.size());
  };
  auto* assets = app->GetSystem<eng::Addressables>();
  for (auto _ : state) {
    state.PauseTiming();
    if (previous) eng::GameObject::Destroy(previous);
    // A start builds the home once, with no full-size decode run before it: the last build's
    // are dropped unstarted (they begin with the next frame).
    if (auto* refiner = eng::PictureRefiner::Find(app.get())) refiner->Cancel(assets);
    app->Tick(1.0 / 60);  // destruction and any write land at the end of a frame
    if (cold) home_sprites::Clear();
    state.ResumeTiming();
    build();
  }
  // How long after a build the floors' full pictures are all in (they start with the next
  // frame, on a worker thread).
  if (auto* refiner = eng::PictureRefiner::Find(app.get()); refiner && refiner->busy()) {
    const auto built = std::chrono::steady_clock::now();
    app->Tick(1.0 / 60);
    while (refiner->busy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.counters["full_pictures_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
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

// The profiler's p99 of the engine and game part and of the whole frame, over the last frames.
void ReportFrames(benchmark::State& state, eng::App& app, size_t frames) {
  const P& profiler = app.profiler();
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
  state.counters["scaled_copies_mb"] = ScaledCopyMegabytes();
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
  ReportFrames(state, *app, frames);
}
BENCHMARK(BM_HomeFrameAllAreas)->Unit(benchmark::kMillisecond);

void BM_OpenReplacePanelNinePieces(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-home-replace");
  std::string error;
  if (!SeedFurnished(data.path, &error)) return state.SkipWithError(error.c_str());
  auto app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  ReplacePanel* replace =
      PanelManager::Instance ? PanelManager::Instance->replace_panel.get() : nullptr;
  FurnitureData* painting = CreateHomeScence::Instance->HomeObjectDic.at("Hall_Painting").get();
  if (!replace) return state.SkipWithError("no replacement panel");
  for (auto _ : state) {
    replace->InitReplaceGrid(painting);
    benchmark::DoNotOptimize(replace->allChildGridItem.size());
    state.PauseTiming();
    // The next opening rebuilds the grid; the rows it replaces go at the end of this frame.
    app->Tick(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["rows"] = 9;
}
BENCHMARK(BM_OpenReplacePanelNinePieces)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_HomeFramePanning(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-home-pan");
  std::string error;
  if (!SeedFurnished(data.path, &error)) return state.SkipWithError(error.c_str());
  auto app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  if (CameraMove* move = CameraMove::Instance.get())
    if (move->follower) move->follower->MinimumZoom = 5;
  for (int i = 0; i < 600; ++i) app->Tick(1.0 / 60);  // zoomed in
  eng::Input* in = eng::Input::Get();
  eng::Vec2 at{100, 300};
  in->PushFinger(1, eng::TouchPhase::Began, at);
  app->Tick(1.0 / 60);
  app->profiler().Clear();
  size_t frames = 0;
  for (auto _ : state) {
    // Across the screen and back, six pixels a frame.
    at.x += (frames / 60) % 2 ? -6.f : 6.f;
    at.y += (frames / 60) % 2 ? -4.f : 4.f;
    in->PushFinger(1, eng::TouchPhase::Moved, at);
    app->Tick(1.0 / 60);
    ++frames;
  }
  in->PushFinger(1, eng::TouchPhase::Ended, at);
  ReportFrames(state, *app, frames);
}
BENCHMARK(BM_HomeFramePanning)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
