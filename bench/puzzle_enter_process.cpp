// Entering the largest puzzle in the real game: build/game/mossgate headless (software
// renderer), a fresh process and data folder each time, the level entered from the home as the
// special-levels panel enters it (the developer key of that level). The game logs how long the
// player waited, from the package request to the first drawn frame with the pieces in it
// ("Puzzle N on screen X ms after the request (...)"); that is the figure here. The 1.5 s before
// the countdown starts is the game's own pacing and is not part of it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_process.h"
#include "bench/level_packages.h"

namespace {

// The puzzle whose package is the largest, among those the developer keys reach (0 to 3).
int LargestPuzzle() {
  return level_packages::Largest("Storage/storage", 3);
}

// The largest puzzle entered from the home by its developer key. Its kept copy also leaves out
// the secure handshake that no panel has warmed up yet when a puzzle is entered.
game_process::Entry LargestPuzzleEntry() {
  const int level = LargestPuzzle();
  return {.tag = "bench-puzzle",
          .progress = 5,
          .extraSettings = ", \"dev_keys\": true",
          .script = "wait 4\nkey " + std::to_string(level) + "\nwait 1\nquit\n",
          .logPrefix = "Puzzle [0-9]+ ",
          .what = "the puzzle",
          .level = level};
}

void BM_RealGame_EnterLargestPuzzle_Loopback(benchmark::State& state) {
  game_process::EnterFromServer(state, LargestPuzzleEntry());
}
BENCHMARK(BM_RealGame_EnterLargestPuzzle_Loopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RealGame_EnterLargestPuzzle_OfflineCache(benchmark::State& state) {
  game_process::EnterFromKeptCopy(state, LargestPuzzleEntry());
}
BENCHMARK(BM_RealGame_EnterLargestPuzzle_OfflineCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
