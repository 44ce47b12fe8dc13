// Entering the largest imagination level in the real game: build/game/mossgate headless
// (software renderer), a fresh process and data folder each time, the level entered from the
// home as the special-levels panel enters it (the developer key of that level, F1 to F6). The
// game logs how long the player waited, from the package request to the first drawn frame with
// the level's items in it ("Imagination N on screen X ms after the request (...)"); that is the
// figure here. Target: at most 150 ms from the loopback server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "bench/game_process.h"
#include "tests/scenarios/find_devserver.h"

namespace {

namespace fs = std::filesystem;

// The imagination level whose package is the largest (0 to 5).
int LargestImagination() {
  int best = 0;
  uintmax_t size = 0;
  const fs::path folder =
      fs::path(MOSSGATE_CONTENT_DIR) / "resource/Hollowcase/AssetBundle-Android/Imagination";
  for (int n = 0; n <= 5; ++n) {
    std::error_code ec;
    uintmax_t s = fs::file_size(folder / ("imagination" + std::to_string(n)), ec);
    if (!ec && s > size) size = s, best = n;
  }
  return best;
}

void BM_RealGame_EnterLargestImagination_Loopback(benchmark::State& state) {
  find_test::ResourceServer server;
  if (!server.up()) return state.SkipWithError("no devserver");
  const int level = LargestImagination();
  const std::string script = "wait 4\nkey F" + std::to_string(level + 1) + "\nwait 1\nquit\n";
  for (auto _ : state) {
    BenchFolder dir("bench-imagination-process");
    game_process::Prepare(dir.path, 5, server.base(), server.caFile(), ", \"dev_keys\": true");
    bool ran = game_process::Run(dir.path, script);
    auto ms = game_process::LoggedFigure(
        dir.path, "Imagination [0-9]+ on screen ([0-9.]+) ms after the request \\(server\\)");
    if (!ran || !ms) return state.SkipWithError("the level did not come up");
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_RealGame_EnterLargestImagination_Loopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RealGame_EnterLargestImagination_OfflineCache(benchmark::State& state) {
  const int level = LargestImagination();
  const std::string script = "wait 4\nkey F" + std::to_string(level + 1) + "\nwait 1\nquit\n";
  // One run with the server keeps the package; every timed run opens that kept copy with the
  // server gone, which leaves out the network.
  BenchFolder seed("bench-imagination-seed");
  std::string base, ca;
  {
    find_test::ResourceServer server;
    if (!server.up()) return state.SkipWithError("no devserver");
    base = server.base();
    ca = server.caFile();
    game_process::Prepare(seed.path, 5, base, ca, ", \"dev_keys\": true");
    if (!game_process::Run(seed.path, script))
      return state.SkipWithError("the level did not come up from the server");
  }
  for (auto _ : state) {
    BenchFolder dir("bench-imagination-process");
    game_process::Prepare(dir.path, 5, base, ca, ", \"dev_keys\": true");
    fs::copy(seed.path + "/packages", dir.path + "/packages", fs::copy_options::recursive);
    bool ran = game_process::Run(dir.path, script);
    auto ms = game_process::LoggedFigure(
        dir.path, "Imagination [0-9]+ on screen ([0-9.]+) ms after the request \\(kept copy\\)");
    if (!ran || !ms) return state.SkipWithError("the level did not come up from the cache");
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_RealGame_EnterLargestImagination_OfflineCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
