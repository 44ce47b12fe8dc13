// Whole-process timings of the content generator, part by part, on one thread: how long one
// easy and one dense find level take, and the sprite and sound parts. The full build runs the
// level part on two threads over every level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Contentgen() {
  // bench/bench_content_generate -> tools/contentgen/contentgen in the same build tree.
  return fs::canonical("/proc/self/exe").parent_path().parent_path() /
         "tools/contentgen/contentgen";
}

void RunPart(benchmark::State& state, const std::string& part, const std::string& levels) {
  fs::path out = fs::temp_directory_path() / ("bench_content_" + std::to_string(::getpid()));
  std::string cmd = Contentgen().string() + " --source " + MOSSGATE_SOURCE_DIR + "/content --out " +
                    out.string() + " --jobs 1 --part " + part +
                    (levels.empty() ? "" : " --levels " + levels) + " > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("contentgen failed");
      break;
    }
  }
  fs::remove_all(out);
}

void BM_EasyLevel(benchmark::State& s) {
  RunPart(s, "levels", "1");
}
void BM_DenseLevel(benchmark::State& s) {
  RunPart(s, "levels", "90");
}
void BM_UiSprites(benchmark::State& s) {
  RunPart(s, "ui", "");
}
void BM_Sounds(benchmark::State& s) {
  RunPart(s, "sound", "");
}

}  // namespace

BENCHMARK(BM_EasyLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DenseLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UiSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
