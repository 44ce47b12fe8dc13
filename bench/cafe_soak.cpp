// Two hours of the café in fast game time (bench/cafe_soak.h): every count the soak watches, its
// value once warm (after 20 minutes) and how it moved after — `_range` the spread of the
// minute samples, `_trend` the mean of the last ten minus the mean of the ten after the warm-up
// (a leak shows as a trend that grows with the run) — the resident memory's growth after the
// warm-up and the saves written per minute.
#include "bench/cafe_soak.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kWarmMinutes = 20;
constexpr int kWindow = 10;

double Mean(const std::vector<CafeSoak::Sample>& s, size_t from, size_t to, size_t gauge) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i].gauges[gauge];
  return sum / double(to - from);
}

void BM_CafeSoak2h(benchmark::State& state) {
  CafeSoak soak;
  if (!soak.app) return state.SkipWithError(soak.error.c_str());
  std::vector<CafeSoak::Sample> samples;
  for (auto _ : state) samples = soak.Run(120);
  const size_t warm = kWarmMinutes - 1;
  for (size_t g = 0; g < soak.gauges.size(); ++g) {
    double lo = samples[warm].gauges[g], hi = lo;
    for (size_t i = warm; i < samples.size(); ++i) {
      lo = std::min(lo, samples[i].gauges[g]);
      hi = std::max(hi, samples[i].gauges[g]);
    }
    const std::string& name = soak.gauges[g].name;
    state.counters[name + "_warm"] = samples[warm].gauges[g];
    state.counters[name + "_range"] = hi - lo;
    state.counters[name + "_trend"] = Mean(samples, samples.size() - kWindow, samples.size(), g) -
                                      Mean(samples, warm, warm + kWindow, g);
  }
  state.counters["rss_warm_mb"] = samples[warm].residentMb;
  state.counters["rss_growth_mb"] = samples.back().residentMb - samples[warm].residentMb;
  int saves = 0;
  for (size_t i = warm + 1; i < samples.size(); ++i) saves += samples[i].saves;
  state.counters["saves_per_min"] = double(saves) / double(samples.size() - warm - 1);
  state.counters["hearts"] = GameDataManager::Instance->GetHeart();
}
BENCHMARK(BM_CafeSoak2h)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
