// Drawing 200 different emoji from the vector artwork at 256 px, the way the content generator
// does: split over worker threads (the build uses two). Run under `taskset -c 0,1` to see the
// figure on two cores. The artwork is read and the emoji's visible bounds measured before
// timing; BM_WholeIcons shows what that measuring costs (one whole-box drawing per emoji).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "emoji_art.h"
#include "files.h"

namespace {

constexpr int kSprites = 200;
constexpr int kSize = 256;

struct Fixture {
  std::unique_ptr<cg::EmojiArt> art;
  std::vector<std::string> names;
};

// The first 200 objects of the find levels' table: a realistic mix of simple and busy pictures.
const Fixture& Art() {
  static Fixture f = [] {
    Fixture f;
    f.art = cg::EmojiArt::Open(MOSSGATE_EMOJI_ART);
    auto text = cg::ReadText(std::string(MOSSGATE_SOURCE_DIR) + "/content/find/objects.json");
    if (!f.art || !text) {
      std::fprintf(stderr, "bench: no emoji artwork or object table\n");
      std::exit(1);
    }
    for (const auto& o : nlohmann::json::parse(*text)) {
      std::string name = f.art->Find(o.value("cp", ""));
      if (name.empty()) continue;
      f.art->Visible(name);
      f.names.push_back(name);
      if (int(f.names.size()) == kSprites) break;
    }
    return f;
  }();
  return f;
}

template <typename Draw>
void DrawAll(benchmark::State& state, Draw draw) {
  const Fixture& f = Art();
  int threads = int(state.range(0));
  for (auto _ : state) {
    std::vector<std::thread> pool;
    std::vector<long> opaque(threads, 0);
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        for (size_t i = t; i < f.names.size(); i += threads) {
          cg::Canvas c = draw(*f.art, f.names[i]);
          opaque[t] += c.AlphaAt(c.width() / 2, c.height() / 2);
        }
      });
    for (auto& th : pool) th.join();
    benchmark::DoNotOptimize(opaque.data());
  }
  state.counters["sprites"] = double(f.names.size());
}

void BM_VectorSprites(benchmark::State& state) {
  DrawAll(state, [](const cg::EmojiArt& art, const std::string& name) {
    return art.DrawTrimmed(name, kSize);
  });
}

void BM_WholeIcons(benchmark::State& state) {
  DrawAll(state,
          [](const cg::EmojiArt& art, const std::string& name) { return art.Draw(name, kSize); });
}

void BM_ReadArtwork(benchmark::State& state) {
  for (auto _ : state) {
    auto art = cg::EmojiArt::Open(MOSSGATE_EMOJI_ART);
    benchmark::DoNotOptimize(art.get());
  }
}

}  // namespace

BENCHMARK(BM_VectorSprites)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeIcons)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadArtwork)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
