// Puzzle play inside this process, headless with the null renderer, the packages from the
// loopback resource server: the engine and game CPU of each frame while a finger drags a piece
// (p50/p99), one snap with its preference write (p50/p99), and 50 round trips into the largest
// puzzle and back with the resident memory after the first and the last.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/puzzle_entry.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "game/levels/puzzle/puzzle_save_data.h"
#include "game/levels/puzzle/puzzle_scene.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/startup/player_seed.h"
#include "tests/scenarios/find_devserver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Server = find_test::ResourceServer;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The puzzle whose package is the largest.
int LargestPuzzle() {
  int best = 0;
  uintmax_t size = 0;
  std::error_code ec;
  const fs::path folder =
      fs::path(MOSSGATE_CONTENT_DIR) / "resource/Hollowcase/AssetBundle-Android/Storage";
  for (auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("storage", 0) == 0 && e.file_size() > size) {
      size = e.file_size();
      best = std::atoi(name.c_str() + 7);
    }
  }
  return best;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

class Game {
 public:
  explicit Game(const Server& server) {
    std::ofstream(data_.path + "/mossgate.settings.json")
        << "{\"content_dir\": \"" << MOSSGATE_CONTENT_DIR << "\", \"resource_base_url\": \""
        << server.base() << "\", \"ca_file\": \"" << server.caFile() << "\"}";
    std::string flag = "--data-dir=" + data_.path;
    const char* argv[] = {"mossgate-bench", flag.c_str()};
    std::string error;
    ok_ = seeded_ && StartGamePlatform(h.app(), 2, argv, &error) != nullptr;
    if (!ok_) return;
    eng::InstallUi(h.app());
    main_scene::Register(h.app().scenes());
    puzzle_scene::Register(h.app().scenes());
    level_scenes::RegisterPlaceholders(h.app().scenes());
    eng::SceneManager::LoadSceneAsync(main_scene::kName);
    ok_ = h.StepUntil(
        [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }, 60);
    h.Advance(2);
  }
  bool ok() const { return ok_; }

  // Into the puzzle until it is built and past its start delay.
  bool Enter(int level) {
    puzzle_entry::EnterPuzzleLevel(level);
    h.StepUntil(
        [] {
          auto* l = LoadPuzzleLevelData::instance.get();
          return l && (l->levelLoadFinished || l->IsLoadfial);
        },
        100000, 0.0);
    auto* loader = LoadPuzzleLevelData::instance.get();
    if (!loader || !loader->levelLoadFinished) return false;
    h.Advance(GamePuzzelController::kStartDelay + 0.1);
    return true;
  }
  void Leave() {
    GamePuzzelController::Instance->Back();
    h.StepUntil([] { return !LoadPuzzleLevelData::instance; }, 600);
    h.Advance(1.6);
  }
  // The next loose piece out of the supply, its flight finished.
  PuzzleItem* Supply() {
    PuzzleItem* piece = GamePuzzelController::Instance->GetEcptomaItem();
    if (!piece) return nullptr;
    piece->Ecptoma(piece->transform()->parent()->position());
    h.Advance(PuzzleItem::kHandOutSeconds + 0.1);
    return piece;
  }

  bool ok_ = false;

  // Made first, in this order: the folder, a returning player in it (a new one's tutorial would
  // hold the pieces), then the game on it.
  BenchFolder data_{"bench-puzzle-data"};
  bool seeded_ = SeedPlayer(data_.path);

 public:
  eng::Harness h;

 private:
  static bool SeedPlayer(const std::string& dir) {
    PlayerSeed seed;
    seed.dataDir = dir;
    seed.at = *eng::DateTime::FromCivil(2026, 3, 1, 9, 0, 0, 0, 8 * 60);
    seed.levelProgress = 5;
    std::string error;
    if (SeedReturningPlayer(seed, &error)) return true;
    std::fprintf(stderr, "seed: %s\n", error.c_str());
    return false;
  }
};

void BM_PuzzleDragFrame(benchmark::State& state) {
  eng::SetLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  Game game(server);
  if (!game.ok() || !game.Enter(LargestPuzzle())) return state.SkipWithError("no puzzle");
  PuzzleItem* piece = game.Supply();
  if (!piece) return state.SkipWithError("no loose piece");
  eng::Input* input = eng::Input::Get();
  eng::Vec2 at = eng::RectOf(piece)->ScreenRect(nullptr).center();
  input->PushScriptPointer(0, eng::TouchPhase::Began, at);
  game.h.Step();
  std::vector<double> frames;
  int step = 0;
  for (auto _ : state) {
    // Round and round inside the picture, as a player hunting for the place.
    const float a = static_cast<float>(step++) * 0.05f;
    input->PushScriptPointer(0, eng::TouchPhase::Moved,
                             at + eng::Vec2{std::cos(a) * 60.0f, std::sin(a) * 60.0f});
    auto t0 = Clock::now();
    game.h.Step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(ms / 1000.0);
    frames.push_back(ms);
  }
  const eng::Vec2 end = eng::RectOf(piece)->ScreenRect(nullptr).center();
  input->PushScriptPointer(0, eng::TouchPhase::Ended, at);
  game.h.Step(2);
  // The piece went with the finger: it is no longer where it was taken.
  state.counters["moved_px"] = (end - at).Length();
  state.counters["frame_p50_ms"] = Percentile(frames, 0.50);
  state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
}
BENCHMARK(BM_PuzzleDragFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_PuzzleSnapWithItsSave(benchmark::State& state) {
  eng::SetLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Server server;
  Game game(server);
  const int level = LargestPuzzle();
  if (!server.up() || !game.ok() || !game.Enter(level)) return state.SkipWithError("no puzzle");
  // Two pieces, so the snap never ends the level: the second stays loose.
  PuzzleItem* piece = game.Supply();
  if (!piece || !game.Supply()) return state.SkipWithError("fewer than two loose pieces");
  std::vector<double> snaps;
  for (auto _ : state) {
    piece->puzzleSuccess = false;
    // A piece placed before would leave the store unchanged and nothing to write.
    GamePrefs().DeleteKey(PuzzleSaveData::PieceKey(level, piece->itemName));
    GamePrefs().Save();
    piece->transform()->SetLocalPosition(piece->localPosition + eng::Vec3{20, 10, 0});
    eng::PointerEventData up;
    auto t0 = Clock::now();
    piece->OnEndDrag(up);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(ms / 1000.0);
    snaps.push_back(ms);
    if (!piece->puzzleSuccess) return state.SkipWithError("the piece did not snap");
    game.h.Step();
  }
  state.counters["snap_p50_ms"] = Percentile(snaps, 0.50);
  state.counters["snap_p99_ms"] = Percentile(snaps, 0.99);
}
BENCHMARK(BM_PuzzleSnapWithItsSave)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

void BM_PuzzleFiftyRoundTripsMemory(benchmark::State& state) {
  eng::SetLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  Game game(server);
  if (!game.ok()) return state.SkipWithError("the game did not start");
  const int level = LargestPuzzle();
  double inLevel = 0, afterFirst = 0, afterLast = 0;
  for (auto _ : state) {
    for (int trip = 1; trip <= 50; ++trip) {
      if (!game.Enter(level)) return state.SkipWithError("the puzzle did not come up");
      while (game.Supply()) {
      }
      inLevel = std::max(inLevel, ResidentMegabytes());
      game.Leave();
      if (trip == 1) afterFirst = ResidentMegabytes();
    }
    afterLast = ResidentMegabytes();
  }
  state.counters["level"] = level;
  state.counters["rss_in_level_max_mb"] = inLevel;
  state.counters["rss_after_trip1_mb"] = afterFirst;
  state.counters["rss_after_trip50_mb"] = afterLast;
  state.counters["growth_mb"] = afterLast - afterFirst;
}
BENCHMARK(BM_PuzzleFiftyRoundTripsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
