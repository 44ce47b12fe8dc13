// Entering the largest imagination level in the real game: build/game/mossgate headless
// (software renderer), a fresh process and data folder each time, the level entered from the
// home as the special-levels panel enters it (the developer key of that level, F1 to F6). The
// game logs how long the player waited, from the package request to the first drawn frame with
// the level's items in it ("Imagination N on screen X ms after the request (...)"); that is the
// figure here. Target: at most 150 ms from the loopback server.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_process.h"
#include "bench/level_packages.h"

namespace {

// The imagination level whose package is the largest (0 to 5).
int LargestImagination() {
  return level_packages::Largest("Imagination/imagination", 5);
}

// The largest imagination level entered from the home by its developer key.
game_process::Entry LargestImaginationEntry() {
  const int level = LargestImagination();
  return {.tag = "bench-imagination",
          .progress = 5,
          .extraSettings = ", \"dev_keys\": true",
          .script = "wait 4\nkey F" + std::to_string(level + 1) + "\nwait 1\nquit\n",
          .logPrefix = "Imagination [0-9]+ ",
          .what = "the level",
          .level = level};
}

void BM_RealGame_EnterLargestImagination_Loopback(benchmark::State& state) {
  game_process::EnterFromServer(state, LargestImaginationEntry());
}
BENCHMARK(BM_RealGame_EnterLargestImagination_Loopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RealGame_EnterLargestImagination_OfflineCache(benchmark::State& state) {
  game_process::EnterFromKeptCopy(state, LargestImaginationEntry());
}
BENCHMARK(BM_RealGame_EnterLargestImagination_OfflineCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
