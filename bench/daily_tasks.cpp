// The daily tasks at play: twenty heart changes in one frame, each reported to today's tasks and
// each writing the save files at once (the home record for the hearts, the day record for a task's
// progress; only each record's first write of the frame waits for the disk, the others are flushed
// together at the frame's end), as customers paying together do; and opening the task and sign-in
// panels on the real main scene. The main scene runs on the headless back end with the shipped
// content.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "bench/bench_folder.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/frame_profiler.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/daily/days_singin_panel.h"
#include "game/daily/task_manager.h"
#include "game/daily/task_panel.h"
#include "game/data/task_data.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_and_load_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/panel_manager.h"
#include "game/verification/addiction_data.h"

namespace {

// The game up to its home on a fresh data folder; null (with the reason) when it cannot start.
struct Home {
  explicit Home(benchmark::State& state) : data("bench-daily") {
    eng::SetLogToStderr(false);
    eng::WindowOptions o;
    o.headless = true;
    auto backend = eng::SdlBackend::Create(o);
    if (!backend) {
      state.SkipWithError("no headless back end");
      return;
    }
    app = std::make_unique<eng::App>(std::move(backend));
    std::string flag = "--data-dir=" + data.path, error;
    const char* argv[] = {"mossgate-bench", flag.c_str()};
    if (!StartGamePlatform(*app, 2, argv, &error)) {
      state.SkipWithError(error.c_str());
      app.reset();
      return;
    }
    // A returning adult, past the real-name form.
    AddictionData::RecordVerifiedAdult(app->clock().Now());
    app->GetSystem<eng::PreferenceStore>()->Save();
    eng::InstallUi(*app);
    start_scene::Register(app->scenes());
    main_scene::Register(app->scenes());
    level_scenes::RegisterPlaceholders(app->scenes());
    eng::SceneManager::LoadSceneAsync(start_scene::kName);
    for (int i = 0; i < 600 && !(GameDataManager::Instance && GameDataManager::Instance->isFinish);
         ++i)
      app->Tick(1.0 / 60);
    for (int i = 0; i < 180; ++i) app->Tick(1.0 / 60);  // past the start-of-game cover
    if (!GameDataManager::Instance || !TaskManager::Instance || !PanelManager::Instance) {
      state.SkipWithError("the home did not come up");
      app.reset();
    }
  }
  BenchFolder data;
  std::unique_ptr<eng::App> app;
};

void BM_TwentyHeartChangesWithTaskReportsInOneFrame(benchmark::State& state) {
  Home home(state);
  if (!home.app) return;
  GameDataManager* store = GameDataManager::Instance.get();
  TaskManager* tasks = TaskManager::Instance.get();
  int listening = 0;
  for (auto& t : tasks->currentTaskDatas)
    for (auto& tag : t->tags) listening += tag == TaskManager::Home_Satisfaction;
  const bool withFrame = state.range(0) == 1;
  state.SetLabel(withFrame ? "and the frame" : "the changes alone");
  SaveAndLoadManager* files = SaveAndLoadManager::Instance.get();
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) store->SetHeart(1);
    // The first write of each record in a frame waits for the disk, the rest are flushed
    // together at the end of the frame's updates: without the frame, that flush here.
    if (withFrame)
      home.app->Tick(1.0 / 60);
    else if (files)
      files->SyncFrameWrites();
    state.PauseTiming();
    // The heart tasks stay unfinished, so every report keeps writing the day record.
    for (auto& t : tasks->currentTaskDatas) t->currentTarget = 0;
    // Each round of changes starts a frame of its own.
    if (!withFrame) home.app->Tick(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["heart_tasks"] = listening;
}
BENCHMARK(BM_TwentyHeartChangesWithTaskReportsInOneFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// Where the frames timed go, as the profiler cut them: the mean per phase over `frames` frames,
// one counter per phase ("raster_ms" is the software rasteriser drawing the café and the panel).
struct PhaseMeans {
  std::array<double, eng::FrameProfiler::kPhaseCount> sum{};
  int frames = 0;
  void Add(eng::App& app) {
    const eng::FrameProfiler::Frame& f = app.profiler().Recent(0);
    for (size_t p = 0; p < sum.size(); ++p) sum[p] += double(f.phase[p]) / 1e6;
    ++frames;
  }
  void Report(benchmark::State& state) const {
    if (frames == 0) return;
    for (size_t p = 0; p < sum.size(); ++p)
      state.counters[std::string(eng::FrameProfiler::Name(eng::FrameProfiler::Phase(p))) + "_ms"] =
          sum[p] / frames;
  }
};

// Opening a panel: the panel's own work and the frame that follows.
void BM_OpenPanel(benchmark::State& state) {
  Home home(state);
  if (!home.app) return;
  PanelManager* panels = PanelManager::Instance.get();
  BasePanel* panel = state.range(0) == 0 ? static_cast<BasePanel*>(panels->taskPanel.get())
                                         : static_cast<BasePanel*>(panels->daysSingin_panel.get());
  state.SetLabel(std::string(state.range(0) == 0 ? "TaskPanel" : "DaysSinginPanel") +
                 (state.range(1) == 1 ? " and the frame" : ""));
  if (!panel) return state.SkipWithError("the panel is not in the scene");
  const bool withFrame = state.range(1) == 1;
  PhaseMeans phases;
  for (auto _ : state) {
    panel->Open({});
    if (withFrame) home.app->Tick(1.0 / 60);
    state.PauseTiming();
    if (withFrame) phases.Add(*home.app);
    panel->Close({});
    for (int i = 0; i < 32; ++i) home.app->Tick(1.0 / 60);  // slid out
    state.ResumeTiming();
  }
  phases.Report(state);
}
BENCHMARK(BM_OpenPanel)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// A frame of the home with nothing else happening, to set the figures above against.
void BM_HomeFrame(benchmark::State& state) {
  Home home(state);
  if (!home.app) return;
  PhaseMeans phases;
  for (auto _ : state) {
    home.app->Tick(1.0 / 60);
    phases.Add(*home.app);
  }
  phases.Report(state);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
