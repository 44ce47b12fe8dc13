// Entering the largest generated find level from the loopback resource server, headless, inside
// this process: from the request to the first frame with every piece and cell built (download
// over HTTPS, package opened, layout read, pictures decoded, pieces and strip made, one frame
// submitted). The level cover's 1.5 s and the 1.5 s before the timer are the game's own pacing
// and are not counted. A second benchmark plays 50 round trips into that level and back and
// reports the resident memory in the level, after the first trip and after the last.
//
// What this leaves out, and why the real game takes longer: the render device here is the null
// one, which makes no textures (the real software renderer keeps a copy of every picture of its
// own, 33 MB for the backdrop: it makes the big ones while the pictures decode, fills them on the
// first draw and scales the backdrop onto the screen every frame), and the process is warm
// (every entry after the first reuses memory the kernel has already handed over, where a fresh
// process pays for every new page of a 33 MB picture as it first touches it). The real
// binary's first entry in a fresh process is measured by bench_find_enter_process; compare the
// two side by side.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/level_packages.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/levels/find/find_scene.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/level_item_data.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "tests/scenarios/find_devserver.h"

namespace {

namespace fs = std::filesystem;
using level_packages::LargestFindLevel;
using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

using Server = find_test::ResourceServer;

// The game headless up to the home, with the content as the build lays it out.
class Game {
 public:
  explicit Game(const Server& server) {
    fs::create_directories(content_.path + "/assets");
    // The home's canvases, covers and panels are prefabs.
    for (const char* part : {"Assets", "Audio", "Config", "Prefabs"})
      fs::create_directory_symlink(fs::path(MOSSGATE_CONTENT_DIR) / "assets" / part,
                                   content_.path + "/assets/" + part);
    fs::create_directory_symlink(fs::path(MOSSGATE_SOURCE_DIR) / "content/data",
                                 content_.path + "/assets/Data");
    std::ofstream(data_.path + "/mossgate.settings.json")
        << "{\"content_dir\": \"" << content_.path << "\", \"resource_base_url\": \""
        << server.base() << "\", \"ca_file\": \"" << server.caFile() << "\"}";
    std::string flag = "--data-dir=" + data_.path;
    const char* argv[] = {"mossgate-bench", flag.c_str()};
    std::string error;
    ok_ = StartGamePlatform(h.app(), 2, argv, &error) != nullptr;
    if (!ok_) return;
    eng::InstallUi(h.app());
    main_scene::Register(h.app().scenes());
    find_scene::Register(h.app().scenes());
    level_scenes::RegisterPlaceholders(h.app().scenes());
    eng::SceneManager::LoadSceneAsync(main_scene::kName);
    ok_ = h.StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 60);
    h.Advance(2);  // the start-of-game cover
  }
  bool ok() const { return ok_; }

  // Into the level until it is built and one frame has been drawn; false on any failure.
  bool Enter(int level) {
    GameDataManager::Instance->currentLookLevel = level;
    MainManager::Instance->CloseMain();
    PanelManager::Instance->LoadSceneAdditive(find_scene::kName);
    bool built = h.StepUntil(
        [] {
          auto* l = LoadLevelData::instance.get();
          return l && (l->state() == LoadLevelData::LoadState::Parsed ||
                       l->state() == LoadLevelData::LoadState::Failed);
        },
        100000, 0.0);
    if (!built || LoadLevelData::instance->state() != LoadLevelData::LoadState::Parsed)
      return false;
    h.Step(1, 0.0);  // the first frame with the level in it
    eng::FrameRenderer::Get()->Render();
    return GameViewController::Instance && TopUIController::instance &&
           !GameViewController::Instance->Pieces().empty() &&
           !TopUIController::instance->topScrapListObj.empty();
  }
  // Past the start delay, then back to the home.
  void Leave() {
    h.Advance(TopUIController::kStartDelay + 0.1);
    TopUIController::instance->Back();
    h.StepUntil([] { return !LoadLevelData::instance; }, 600);
    h.Advance(1.6);
  }

  eng::Harness h;

 private:
  BenchFolder content_{"bench-find-content"}, data_{"bench-find-data"};
  bool ok_ = false;
};

void BM_EnterLargestLevelFromLoopback(benchmark::State& state) {
  eng::SetLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  Game game(server);
  if (!game.ok()) return state.SkipWithError("the game did not start");
  const int level = LargestFindLevel();
  size_t pieces = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bool ok = game.Enter(level);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (!ok) return state.SkipWithError("the level did not come up");
    pieces = GameViewController::Instance->Pieces().size();
    game.Leave();
  }
  state.counters["level"] = level;
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["package_kb"] =
      static_cast<double>(fs::file_size(level_packages::Folder() + "/" + std::to_string(level))) /
      1024.0;
}
BENCHMARK(BM_EnterLargestLevelFromLoopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FiftyRoundTripsMemory(benchmark::State& state) {
  eng::SetLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  Game game(server);
  if (!game.ok()) return state.SkipWithError("the game did not start");
  const int level = LargestFindLevel();
  double home = ResidentMegabytes(), inLevel = 0, afterFirst = 0, afterLast = 0;
  for (auto _ : state) {
    for (int trip = 1; trip <= 50; ++trip) {
      if (!game.Enter(level)) return state.SkipWithError("the level did not come up");
      inLevel = std::max(inLevel, ResidentMegabytes());
      game.Leave();
      if (trip == 1) afterFirst = ResidentMegabytes();
    }
    afterLast = ResidentMegabytes();
  }
  state.counters["rss_home_mb"] = home;
  state.counters["rss_in_level_max_mb"] = inLevel;
  state.counters["rss_after_trip1_mb"] = afterFirst;
  state.counters["rss_after_trip50_mb"] = afterLast;
  state.counters["growth_mb"] = afterLast - afterFirst;
}
BENCHMARK(BM_FiftyRoundTripsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Where the entry time goes: the parts that do not need the server or the scene.
std::vector<uint8_t> LargestPackageBytes() {
  std::ifstream in(level_packages::Folder() + "/" + std::to_string(LargestFindLevel()),
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_Part_OpenPackageAndReadLayout(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const std::vector<uint8_t> bytes = LargestPackageBytes();
  const int level = LargestFindLevel();
  for (auto _ : state) {
    auto bundle = eng::AssetBundle::FromBytes(bytes, "level");
    auto text = bundle->LoadText(LoadLevelData::LayoutAssetName(level));
    LayoutParseResult layout = ParseLevelLayout(*text);
    benchmark::DoNotOptimize(layout.items.size());
  }
}
BENCHMARK(BM_Part_OpenPackageAndReadLayout)->Unit(benchmark::kMillisecond);

void BM_Part_DecodeEveryPicture(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const std::vector<uint8_t> bytes = LargestPackageBytes();
  double backdropMs = 0;
  for (auto _ : state) {
    auto bundle = eng::AssetBundle::FromBytes(bytes, "level");
    for (const std::string& name : bundle->AssetNames()) {
      if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
      auto t0 = Clock::now();
      benchmark::DoNotOptimize(bundle->LoadSprite(name));
      if (name.find("/backdrop.png") != std::string::npos)
        backdropMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
  }
  state.counters["backdrop_ms"] = backdropMs;
}
BENCHMARK(BM_Part_DecodeEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
