// Preference store: a frame that changes one value and so writes the store at its end, for a
// store of typical size (50 keys) and a large one (500), with and without fsync. A frame that
// sets a value to what it already holds writes nothing; that is the common case and is shown too.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/testing/harness.h"

namespace {

eng::PreferenceStore* MakeStore(eng::Harness& h, const std::string& folder, int keys, bool sync) {
  auto* p = h.app().AddSystem(std::make_unique<eng::PreferenceStore>(
      folder + "/" + eng::PreferenceStore::kFileName, eng::WriteOptions{sync}));
  for (int i = 0; i < keys; ++i) {
    if (i % 2)
      p->SetInt("Level" + std::to_string(i) + "_StarNum", i % 4);
    else
      p->SetString(
          "CountDown" + std::to_string(i),
          R"({"name":"CountDown","endTime":"2026-01-05T10:00:00+08:00","timeSpan":"00:05:00"})");
  }
  p->Save();
  return p;
}

void BM_PrefSetAndEndOfFrameWrite(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder folder;
  eng::Harness h;
  auto* p = MakeStore(h, folder.path, static_cast<int>(state.range(0)), state.range(1) != 0);
  int n = 0;
  for (auto _ : state) {
    p->SetInt("PlayInterstitialNum", ++n);
    h.Step();  // the store writes at the end of the frame
  }
  if (p->dirty()) state.SkipWithError("store not written");
  state.SetLabel(std::to_string(state.range(0)) + " keys, " +
                 (state.range(1) ? "fsync" : "no fsync"));
}
BENCHMARK(BM_PrefSetAndEndOfFrameWrite)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_PrefUnchangedFrame(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder folder;
  eng::Harness h;
  auto* p = MakeStore(h, folder.path, 50, true);
  for (auto _ : state) {
    p->SetInt("Music_on", 1);
    h.Step();
  }
}
BENCHMARK(BM_PrefUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
