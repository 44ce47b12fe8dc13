// Saving and loading a large home save record (300 owned items, 60 furniture slots, 20 cats, 10
// treasure boxes): serialise, keep the backup and atomically replace the file, with and without
// the fsync of file and folder; and reading it back. Per-save percentiles are reported as
// counters (microseconds). The folder is under $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "game/player/mossgate_data.h"
#include "game/player/save_and_load_manager.h"

namespace {

// Each value follows from a loop index or a constant, so every call builds the same record and
// runs stay comparable.
MossgateData LargeRecord() {
  MossgateData d;
  d.star = 12345;
  d.gemstone = 678;
  d.heart = 9012;
  const ItemType kinds[] = {ItemType::Furniture, ItemType::CatFood, ItemType::CatNest,
                            ItemType::Area, ItemType::Assistant};
  for (int i = 0; i < 300; ++i) {
    // The 300 items cycle through the five kinds, which gives 60 under each key. Item 7, for
    // example, is a CatNest (7 % 5 = 2) with the number 1 + 7 % 7 = 1.
    ItemType kind = kinds[i % 5];
    // The non-ASCII suffix puts multi-byte characters into each name, so the save does not consist
    // of plain ASCII strings alone.
    d.saveItemDatas[kind].push_back(std::make_shared<SaveItemData>(
        "Item_" + std::to_string(i) + "_家具", 1 + i % 7, SaveType::Default, kind));
  }
  for (int i = 0; i < 60; ++i)
    d.furntiureSolts.push_back(std::make_shared<FurnitureSlot>("Skin_" + std::to_string(i % 4),
                                                               "Slot_" + std::to_string(i), 1));
  for (int i = 0; i < 20; ++i)
    d.catItemDatas.push_back(
        std::make_shared<SaveCat>(i * 3, i % 5, "Cat_" + std::to_string(i), 1));
  for (int i = 0; i < 10; ++i)
    d.treasures.push_back(std::make_shared<SaveTreasure>(
        "Treasure_Wood", "b4f1c0de" + std::to_string(i), 12.75f + i * 0.1f, -3.5f + i, 1));
  for (int i = 0; i < 6; ++i)
    d.saveModifier.emplace_back(ModifierType::CustomerExtraDrop, ItemType::Star, 0.1f * i, 1);
  d.tutorialGuides[TutorialType::BeginnerGuidance] = {1, 2, 3, 4, 5, 6};
  for (int i = 1; i <= 40; ++i) d.dramaLevelsList.push_back(i);
  return d;
}

// Sorts the caller's samples in place, so their time order is lost; call it once the loop is over.
// An empty vector sets no counters, which also keeps size() - 1 from wrapping round.
void SetPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    // Takes an actual sample, without interpolation: of 200 samples, p99 is index 198 and p50
    // index 100. With 10 samples p99 is index 9, the same as the maximum.
    return micros[std::min(micros.size() - 1, size_t(q * micros.size()))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void BM_SaveMossgateData(benchmark::State& state) {
  eng::SetLogToStderr(false);
  eng::Harness h;
  BenchFolder folder("save");
  auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
  files->folder = folder.path;
  files->syncWrites = state.range(0) != 0;
  MossgateData d = LargeRecord();
  std::vector<double> micros;
  for (auto _ : state) {
    // Changes the record before each save, so no two saves in a row hold the same data; the first
    // one writes 12346.
    ++d.star;
    auto start = std::chrono::steady_clock::now();
    if (!files->SaveData("mossgateData", d)) state.SkipWithError("save failed");
    // The clock is read before push_back runs, so growing the vector stays out of the sample,
    // though the benchmark's own time includes it.
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  // The size is read once, after the loop, and counted for every iteration; the backup's bytes are
  // left out.
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(std::filesystem::file_size(folder.path + "/mossgateData")));
  state.SetLabel(files->syncWrites ? "fsync file + folder" : "no fsync");
  SetPercentiles(state, micros);
}
BENCHMARK(BM_SaveMossgateData)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadMossgateData(benchmark::State& state) {
  eng::SetLogToStderr(false);
  eng::Harness h;
  BenchFolder folder("save");
  auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
  files->folder = folder.path;
  files->syncWrites = false;
  // One save before the loop serves all iterations, so repeated reads can come from the system's
  // file cache.
  files->SaveData("mossgateData", LargeRecord());
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto loaded = files->LoadChecked<MossgateData>("mossgateData");
    if (!loaded.value) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.value->star);
    // The sample ends while the loaded record is still alive, so freeing it counts only in the
    // benchmark's own time.
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["bytes"] = double(std::filesystem::file_size(folder.path + "/mossgateData"));
  SetPercentiles(state, micros);
}
BENCHMARK(BM_LoadMossgateData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
