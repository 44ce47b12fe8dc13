// Cold start to the main scene's first frame, headless: the application and platform start, the
// start scene, the main scene's build (static data, the managers' creation with the save files)
// and its first frame. The start bar's second and the cover's 1.5 s are the game's own pacing and
// are skipped: the bar is set full, and timing stops before the cover runs. First start (no
// save yet: default items granted and saved) and a returning start are measured separately; the
// resident memory once the home is up is reported as a counter.
//
// What a player waits for: the content is the built one (UI pictures, sounds and fonts, not only
// the data files), and the application's shutdown (the audio device closing, the last writes) is
// outside the timed part: it happens when the player leaves, not while they wait.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/main_loading_panel.h"
#include "game/verification/addiction_data.h"

namespace {

namespace fs = std::filesystem;

// The built content (pictures, sounds, Config/) and the authored static data, as the build lays
// them out for the game.
struct Content {
  BenchFolder folder{"bench-content"};
  const std::string& dir = folder.path;
  Content() {
    fs::create_directories(fs::path(dir) / "assets");
    // Prefabs too: the start bar, the home's canvases, covers, top bar and panels are built from
    // them, and a start without them would time a home with holes in it.
    for (const char* part : {"Assets", "Audio", "Config", "Prefabs"})
      if (fs::exists(fs::path(MOSSGATE_CONTENT_DIR) / "assets" / part))
        fs::create_directory_symlink(fs::path(MOSSGATE_CONTENT_DIR) / "assets" / part,
                                     fs::path(dir) / "assets" / part);
    fs::create_directory_symlink(fs::path(MOSSGATE_SOURCE_DIR) / "content/data",
                                 fs::path(dir) / "assets" / "Data");
  }
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One start on `dataDir` into `app`; true once the main scene has run its first frame. The
// caller ends the application (outside the timing).
bool StartOnce(const std::string& dataDir, double* residentMb, std::unique_ptr<eng::Harness>& app) {
  app = std::make_unique<eng::Harness>();
  eng::Harness& h = *app;
  std::string flag = "--data-dir=" + dataDir;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  std::string error;
  if (!StartGamePlatform(h.app(), 2, argv, &error)) return false;
  eng::InstallUi(h.app());
  start_scene::Register(h.app().scenes());
  main_scene::Register(h.app().scenes());
  level_scenes::RegisterPlaceholders(h.app().scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
  h.Step();
  eng::GameObject* panel = eng::GameObject::Find("MainLoadingPanel");
  if (!panel) return false;
  panel->GetComponent<MainLoadingPanel>()->Slider->SetFillAmount(1);  // the bar's second skipped
  bool up = h.StepUntil(
      [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 10);
  if (residentMb) *residentMb = ResidentMegabytes();
  return up;
}

// A returning player has passed the real-name form: what the gate stores for a verified adult.
void RecordVerifiedAdult(const std::string& dataDir) {
  eng::Harness h;
  std::string flag = "--data-dir=" + dataDir;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  std::string error;
  if (!StartGamePlatform(h.app(), 2, argv, &error)) return;
  AddictionData::RecordVerifiedAdult(h.app().clock().Now());
  h.app().GetSystem<eng::PreferenceStore>()->Save();
}

void BM_ColdStartToMainScene(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const bool firstStart = state.range(0) != 0;
  Content content;
  BenchFolder data("bench-data");
  const std::string& dataDir = data.path;
  std::ofstream(dataDir + "/mossgate.settings.json")
      << "{\"content_dir\": \"" << content.dir << "\"}";
  std::unique_ptr<eng::Harness> app;
  if (!firstStart) {
    StartOnce(dataDir, nullptr, app);
    app.reset();
    RecordVerifiedAdult(dataDir);
  }
  double resident = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app.reset();  // the previous run's shutdown is not part of this start
    if (firstStart)
      for (const char* f : {"mossgateData", "mossgateData.bak", "dailyRefreshData",
                            "dailyRefreshData.bak", "preferences.json", "preferences.json.bak"})
        fs::remove(dataDir + "/" + f);
    state.ResumeTiming();
    if (!StartOnce(dataDir, &resident, app)) state.SkipWithError("the main scene did not come up");
  }
  app.reset();  // after the timed loop
  state.counters["rss_mb"] = resident;
  state.SetLabel(firstStart ? "first start" : "returning player");
}
BENCHMARK(BM_ColdStartToMainScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
