// The café's walkers on the real furnished home:
//
//   BM_CafeAStar        A* on the café's own grid between 10,000 random walkable pairs, each timed:
//                       median and 99th percentile in microseconds.
//   BM_CafeRescan       a full rescan of the café's graphs with every piece of furniture placed.
//   BM_Cafe25Walkers    25 guests walking about (each sent on to a random walkable point when it
//                       arrives): the profiler's p99 of the engine and game part of a frame.
//   BM_CafeServed       every waiter hired and a guest sent in each second with their own
//                       behaviour on (sitting, served, eating, paying, leaving): the same p99,
//                       and the guests seen eating and paid.
//   BM_CafeMerchantVisits the served café with a merchant sent in whenever none is about, its
//                       bubble answered and its gift panel closed: the same p99 and the visits.
//   BM_CafeFullHouse    twenty chairs held (the home's fifteen and five more set out on open
//                       floor) and at least 25 NPCs out, waiters walking, guests waiting and
//                       eating: the engine and game part's p99 and the whole software-rendered
//                       540x960 frame's p50 and p99 (with its draw-list and raster parts),
//                       over a minute of frames, and the peak of the rasteriser's pre-scaled
//                       copies.
//   BM_CafeCats         the same café with six resident cats roaming and a wave of strays every
//                       20 s (walking in to their spots, sent out again 10 s later), four
//                       minutes: the same p99, and the resident set's growth after the first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/path/path_graphs.h"
#include "engine/path/path_mover.h"
#include "game/events/event_manager.h"
#include "game/home/home_path_graph.h"
#include "game/npc/cat_controller.h"
#include "game/npc/customer_controller.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"

namespace {

using P = eng::FrameProfiler;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// The 99th percentile of the engine and game part (everything before the rasteriser) of the
// last `frames` frames, in milliseconds.
double EngineGameP99(eng::App& app, size_t frames) {
  const P& profiler = app.profiler();
  std::vector<double> cpu;
  for (size_t i = 0; i < std::min(frames, profiler.framesRecorded()); ++i) {
    const P::Frame& f = profiler.Recent(i);
    int64_t before = 0;
    for (size_t p = 0; p < P::kRaster; ++p) before += f.phase[p];
    cpu.push_back(double(before) / 1e6);
  }
  return Percentile(cpu, 0.99);
}

struct Cafe {
  BenchFolder data{"bench-cafe"};
  std::unique_ptr<eng::App> app;
  std::string error;
  Cafe() {
    eng::SetLogToStderr(false);
    if (SeedFurnished(data.path, &error)) app = StartHome(data.path, &error);
  }
  eng::GridGraph* grid() { return eng::PathGraphs::Get()->graph(HomePathGraph::kName); }
};

void BM_CafeAStar(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  eng::GridGraph& g = *cafe.grid();
  eng::GridPathSearch& search = *eng::PathGraphs::Get()->SearchFor(g);
  eng::RandomState pick(9);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 10000; ++i)
    pairs.push_back({*g.RandomWalkableNode(pick), *g.RandomWalkableNode(pick)});
  eng::GridPath path;
  std::vector<double> us(pairs.size());
  for (auto _ : state) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      auto t0 = std::chrono::steady_clock::now();
      search.Find(g.NodeCenter(pairs[i].first), g.NodeCenter(pairs[i].second), path);
      us[i] =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      benchmark::DoNotOptimize(path.length);
    }
  }
  state.counters["p50_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
  state.counters["walkable"] = g.walkableCount();
}
BENCHMARK(BM_CafeAStar)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CafeRescan(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  for (auto _ : state) {
    HomePathGraph::Scan();
    benchmark::DoNotOptimize(cafe.grid()->walkableCount());
  }
}
BENCHMARK(BM_CafeRescan)->Unit(benchmark::kMillisecond);

void BM_Cafe25Walkers(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  NPCManager* npcs = NPCManager::Instance.get();
  eng::GridGraph& g = *cafe.grid();
  eng::RandomState pick(5);
  std::vector<eng::PathMover*> walkers;
  for (int i = 0; i < 25; ++i) {
    NPCBaseItem* guest = npcs->SpawnCustomer();
    if (!guest) return state.SkipWithError("no guest came");
    // Their own behaviour off (they would sit down): the benchmark keeps them walking.
    if (auto* own = guest->gameObject()->GetComponent<CustomerController>()) own->SetEnabled(false);
    walkers.push_back(guest->gameObject()->GetComponent<eng::PathMover>());
  }
  auto sendOn = [&] {
    for (eng::PathMover* m : walkers)
      if (!m->canMove() || m->reachedEndOfPath()) {
        m->SetCanMove(true);
        eng::Vec2 to = g.NodeCenter(*g.RandomWalkableNode(pick));
        m->SetDestination({to.x, to.y, 0});
      }
  };
  sendOn();
  cafe.app->profiler().Clear();
  size_t frames = 0;
  for (auto _ : state) {
    sendOn();
    cafe.app->Tick(1.0 / 60);
    ++frames;
  }
  state.counters["engine_game_p99_ms"] = EngineGameP99(*cafe.app, frames);
  state.counters["walking"] = double(std::count_if(walkers.begin(), walkers.end(), [](auto* m) {
    return m->canMove() && !m->reachedEndOfPath();
  }));
}
BENCHMARK(BM_Cafe25Walkers)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_CafeServed(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  NPCManager* npcs = NPCManager::Instance.get();
  const auto forHire = npcs->noUnlockassistantDatas;
  for (const auto& record : forHire) npcs->UnlockAssistant(record);
  const int heartsBefore = GameDataManager::Instance->GetHeart();
  cafe.app->profiler().Clear();
  size_t frames = 0;
  int mostEating = 0;
  for (auto _ : state) {
    if (frames % 60 == 0 && npcs->Spawned().size() < 25 + forHire.size()) npcs->SpawnCustomer();
    cafe.app->Tick(1.0 / 60);
    ++frames;
    if (frames % 60 == 0) {
      int eating = 0;
      for (NPCBaseItem* n : npcs->Spawned())
        if (auto* guest = n->gameObject()->GetComponent<CustomerController>())
          eating += guest->state() == CustomerStates::Eat;
      mostEating = std::max(mostEating, eating);
    }
  }
  state.counters["engine_game_p99_ms"] = EngineGameP99(*cafe.app, frames);
  state.counters["waiters"] = double(npcs->Assistants.size());
  state.counters["most_eating"] = mostEating;
  state.counters["hearts_paid"] = GameDataManager::Instance->GetHeart() - heartsBefore;
}
BENCHMARK(BM_CafeServed)->Unit(benchmark::kMillisecond)->Iterations(60 * 120);

void BM_CafeMerchantVisits(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  NPCManager* npcs = NPCManager::Instance.get();
  for (const auto& record : std::vector(npcs->noUnlockassistantDatas))
    npcs->UnlockAssistant(record);
  MerchantGiftsPanel* gifts = PanelManager::Instance->merchantGifts_panel.get();
  cafe.app->profiler().Clear();
  size_t frames = 0;
  int visits = 0;
  double waited = 0;
  for (auto _ : state) {
    if (frames % 60 == 0 && npcs->Spawned().size() < 25) npcs->SpawnCustomer();
    // A merchant sent in whenever none is about, answered three seconds after it arrives, its
    // panel closed a second later.
    MerchantController* merchant = nullptr;
    for (NPCBaseItem* n : npcs->Spawned())
      if (auto* m = n->gameObject()->GetComponent<MerchantController>()) merchant = m;
    if (!merchant && EventManager::instance) {
      EventManager::instance->DispatchEvent(HomeEventType::Merchant);
    } else if (merchant && merchant->state() == MerchantStates::Wait) {
      waited += 1.0 / 60;
      if (waited > 3 && !gifts->IsOpen()) merchant->merchantItem->eventItemData->FinishEvent();
      if (waited > 4 && gifts->IsOpen()) {
        gifts->Close();
        ++visits;
        waited = 0;
      }
    }
    cafe.app->Tick(1.0 / 60);
    ++frames;
  }
  state.counters["engine_game_p99_ms"] = EngineGameP99(*cafe.app, frames);
  state.counters["merchant_visits"] = visits;
}
BENCHMARK(BM_CafeMerchantVisits)->Unit(benchmark::kMillisecond)->Iterations(60 * 120);

// Resident set size in MB, from the kernel's page counts.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * 4096 / (1024 * 1024);
}

void BM_CafeCats(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  NPCManager* npcs = NPCManager::Instance.get();
  const auto forHire = npcs->noUnlockassistantDatas;
  for (const auto& record : forHire) npcs->UnlockAssistant(record);
  // Six residents roaming; the records stay never met, so every wave brings three strays.
  npcs->tutorialCat = nullptr;
  const auto cats = npcs->NoUnlockCatData;
  for (size_t i = 0; i < 6 && i < cats.size(); ++i) npcs->SpawnCat(cats[i], false, false);
  cafe.app->profiler().Clear();
  // Memory is counted after a minute of warm-up (three waves come and go in it).
  constexpr size_t kWarmFrames = 60 * 60;
  double rssStart = 0;
  size_t frames = 0;
  int mostStrays = 0;
  for (auto _ : state) {
    if (frames == kWarmFrames) rssStart = ResidentMb();
    if (frames % 60 == 0 && npcs->Spawned().size() < 25 + forHire.size() + 6 + 3)
      npcs->SpawnCustomer();
    if (frames % (60 * 20) == 0) npcs->SpawnVagrancyCats();
    if (frames % (60 * 20) == 60 * 10) npcs->Capture("");
    mostStrays = std::max(mostStrays, int(npcs->VagrancyCats.size()));
    cafe.app->Tick(1.0 / 60);
    ++frames;
  }
  int roaming = 0;
  for (const auto& c : npcs->Cats)
    if (auto* cat = c ? c->gameObject()->GetComponent<CatController>() : nullptr)
      roaming += cat->state() == CatStates::AIWalk || cat->state() == CatStates::AIIdle;
  state.counters["engine_game_p99_ms"] = EngineGameP99(*cafe.app, frames);
  state.counters["residents_roaming"] = roaming;
  state.counters["most_strays"] = mostStrays;
  state.counters["rss_growth_mb"] = ResidentMb() - rssStart;
}
BENCHMARK(BM_CafeCats)->Unit(benchmark::kMillisecond)->Iterations(60 * 240);

// Per-frame milliseconds of the recorded frames: phases before the rasteriser, and all of them.
struct FrameTimes {
  std::vector<double> engineGame, whole, drawList, raster;
  void Take(const P& profiler, size_t frames) {
    for (size_t i = 0; i < std::min(frames, profiler.framesRecorded()); ++i) {
      const P::Frame& f = profiler.Recent(i);
      int64_t before = 0, all = 0;
      for (size_t p = 0; p < P::kPhaseCount; ++p) {
        all += f.phase[p];
        if (p < P::kRaster) before += f.phase[p];
      }
      engineGame.push_back(double(before) / 1e6);
      whole.push_back(double(all) / 1e6);
      drawList.push_back(double(f.phase[P::kDrawList]) / 1e6);
      raster.push_back(double(f.phase[P::kRaster]) / 1e6);
    }
  }
};

int ChairsHeld(NPCManager& npcs) {
  return int(std::count_if(npcs.ChairContainers.begin(), npcs.ChairContainers.end(),
                           [](const auto& c) { return c && !c->IsFree(); }));
}

void BM_CafeFullHouse(benchmark::State& state) {
  Cafe cafe;
  if (!cafe.app) return state.SkipWithError(cafe.error.c_str());
  NPCManager* npcs = NPCManager::Instance.get();
  const auto forHire = npcs->noUnlockassistantDatas;
  for (const auto& record : forHire) npcs->UnlockAssistant(record);
  // More chairs up to twenty, each with its table spot and the waiter's place beside it.
  eng::GridGraph& g = *cafe.grid();
  eng::RandomState pick(3);
  const int shipped = int(npcs->ChairContainers.size());
  for (int i = shipped; i < 20; ++i) {
    eng::GameObject* go = eng::GameObject::Create("BenchChair");
    const eng::Vec2 at = g.NodeCenter(*g.RandomWalkableNode(pick));
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<Placeholder>()->Init({{PlaceholderType::Chair, {}, false, 0},
                                           {PlaceholderType::Waiter, {0.5f, 0, 0}, false, 0},
                                           {PlaceholderType::Table, {0, 0.3f, 0}, false, 0}});
  }
  const int chairs = int(npcs->ChairContainers.size());
  // Guests in until every chair is held and 25 are out (or two minutes have passed).
  auto topUp = [&](size_t frame) {
    if (frame % 10 == 0 && (ChairsHeld(*npcs) < chairs || npcs->Spawned().size() < 27) &&
        npcs->Spawned().size() < 40)
      npcs->SpawnCustomer();
  };
  size_t frame = 0;
  while ((ChairsHeld(*npcs) < chairs || npcs->Spawned().size() < 25) && frame < 60 * 120) {
    topUp(frame++);
    cafe.app->Tick(1.0 / 60);
  }
  cafe.app->profiler().Clear();
  FrameTimes times;
  size_t since = 0;
  int fewestHeld = chairs, fewestOut = 1000;
  double copiesMb = 0;
  for (auto _ : state) {
    topUp(frame++);
    cafe.app->Tick(1.0 / 60);
    fewestHeld = std::min(fewestHeld, ChairsHeld(*npcs));
    fewestOut = std::min(fewestOut, int(npcs->Spawned().size()));
    copiesMb = std::max(copiesMb, ScaledCopyMegabytes());
    if (++since == P::kCapacity / 2) {
      times.Take(cafe.app->profiler(), since);
      since = 0;
    }
  }
  times.Take(cafe.app->profiler(), since);
  state.counters["engine_game_p99_ms"] = Percentile(times.engineGame, 0.99);
  state.counters["frame_p99_ms"] = Percentile(times.whole, 0.99);
  state.counters["frame_p50_ms"] = Percentile(times.whole, 0.5);
  state.counters["draw_list_p99_ms"] = Percentile(times.drawList, 0.99);
  state.counters["raster_p99_ms"] = Percentile(times.raster, 0.99);
  state.counters["chairs"] = chairs;
  state.counters["fewest_chairs_held"] = fewestHeld;
  state.counters["fewest_npcs_out"] = fewestOut;
  state.counters["scaled_copies_peak_mb"] = copiesMb;
}
BENCHMARK(BM_CafeFullHouse)->Unit(benchmark::kMillisecond)->Iterations(60 * 60);

}  // namespace

BENCHMARK_MAIN();
