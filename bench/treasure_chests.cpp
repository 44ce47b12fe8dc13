// Chests on the real furnished home, for a while of play:
//
//   BM_TreasureSoak   a chest dropped every two seconds; while the box has room every other one is
//                     tapped in, the rest are left to vanish after their three minutes; ready
//                     chests are opened from the box as soon as they can be. Counters: the
//                     profiler's p99 of the engine and game part of a frame, the most chests seen
//                     on the floor and in the box at once, the hatching countdowns still kept
//                     at the end (none may outlive its chest), and the chests opened.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "engine/core/log.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "game/treasures/box_item.h"
#include "game/treasures/treasure_item.h"
#include "game/treasures/treasure_panel.h"

namespace {

using P = eng::FrameProfiler;

double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

void BM_TreasureSoak(benchmark::State& state) {
  BenchFolder data{"bench-treasures"};
  std::string error;
  eng::SetLogToStderr(false);
  std::unique_ptr<eng::App> app;
  if (SeedFurnished(data.path, &error)) app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  GameDataManager* store = GameDataManager::Instance.get();
  DropRewardManager* drops = DropRewardManager::Instance.get();
  TreasurePanel* box = PanelManager::Instance->treasure_panel.get();
  // A minute's hatching, so chests keep passing through the box within the run.
  auto record = store->staticGameData->GetTreasureItemData("Treasure_Wood");
  record->time = 1;
  RewardItemData line;
  line.reaward = record;
  line.quantity = 1;
  box->Open({});

  app->profiler().Clear();
  size_t frames = 0, mostFloor = 0, mostBox = 0;
  int dropped = 0, opened = 0;
  for (auto _ : state) {
    if (frames % 120 == 0) {
      drops->CreateReward(line, {float(dropped % 7) - 3.0f, float(dropped % 5) - 4.0f, 0});
      TreasureItem* chest = nullptr;
      for (TreasureItem* c : drops->gameObject()->GetComponentsInChildren<TreasureItem>())
        if (c->saveTreasure && c->saveTreasure == store->GetSceneTreasureDatas().back()) chest = c;
      if (chest && dropped % 2 == 0 && store->GetSaveTreasureItemDatas().size() < 3)
        chest->OnClickSelf();
      ++dropped;
    }
    if (frames % 60 == 30) {
      box->InitPanel();
      for (auto& place : box->boxItems)
        if (place->gameObject()->activeSelf() && place->finish && place->saveTreasure) {
          place->OpenReward();
          ++opened;
        }
    }
    app->Tick(1.0 / 60);
    ++frames;
    mostFloor = std::max(mostFloor, store->GetSceneTreasureDatas().size());
    mostBox = std::max(mostBox, store->GetSaveTreasureItemDatas().size());
  }
  const P& profiler = app->profiler();
  std::vector<double> cpu;
  for (size_t i = 0; i < std::min(frames, profiler.framesRecorded()); ++i) {
    const P::Frame& f = profiler.Recent(i);
    int64_t before = 0;
    for (size_t p = 0; p < P::kRaster; ++p) before += f.phase[p];
    cpu.push_back(double(before) / 1e6);
  }
  size_t kept = 0;
  for (CountDown* timer : CountDownManager::Instance->gameObject()->GetComponents<CountDown>())
    kept += timer->countDownName.size() == 32;
  state.counters["engine_game_p99_ms"] = P99(cpu);
  state.counters["most_on_floor"] = double(mostFloor);
  state.counters["most_in_box"] = double(mostBox);
  state.counters["hatch_timers_left"] = double(kept);
  state.counters["in_box_at_end"] = double(store->GetSaveTreasureItemDatas().size());
  state.counters["opened"] = opened;
}
// Four minutes of play at 60 frames a second: the first chests left on the floor vanish.
BENCHMARK(BM_TreasureSoak)->Unit(benchmark::kMillisecond)->Iterations(60 * 240);

}  // namespace

BENCHMARK_MAIN();
