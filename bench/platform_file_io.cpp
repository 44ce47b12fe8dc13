// Cost of one atomic whole-file write of a save-sized file (50 KB), with and without the fsync of
// the file and its folder. The folder is under $TMPDIR (or /tmp); point it at the disk you care
// about.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "engine/platform/file_io.h"

namespace {

void BM_AtomicWrite50KB(benchmark::State& state) {
  bool sync = state.range(0) != 0;
  BenchFolder folder;
  std::string path = folder.path + "/mossgateData";
  std::vector<uint8_t> bytes(50 * 1024);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
  for (auto _ : state) {
    bytes[0]++;
    if (!eng::WriteFileAtomic(path, bytes, {sync})) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
  state.SetLabel(sync ? "fsync file + folder" : "no fsync");
}
BENCHMARK(BM_AtomicWrite50KB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Read50KB(benchmark::State& state) {
  BenchFolder folder;
  std::string path = folder.path + "/mossgateData";
  eng::WriteFileAtomic(path, std::vector<uint8_t>(50 * 1024, 7), {false});
  for (auto _ : state) benchmark::DoNotOptimize(eng::ReadFile(path).bytes.size());
}
BENCHMARK(BM_Read50KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
