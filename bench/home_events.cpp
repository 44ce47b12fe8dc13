// The whole café with its home events running, for a long simulated stretch:
//
//   BM_EventsSoak   every waiter hired, guests arriving on the café's own countdown, every event
//                   rule of the scene at full chance and the minute check every game minute, and
//                   a player who answers the oldest shown event every 20 s (as a long press would).
//                   30 simulated minutes at 30 frames a second. Counters: the most ordinary
//                   events shown at once (the cap is 3), ghosts (shown events without a visible
//                   bubble, or side-list entries that differ from the shown events) seen at any
//                   look, the longest candidate list, events answered, the profiler's p99 of the
//                   engine and game part of a frame, and resident memory growth after warm-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "bench/home_event_gauges.h"
#include "engine/core/log.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"
#include "game/npc/npc_manager.h"

namespace {

using P = eng::FrameProfiler;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

void BM_EventsSoak(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-events");
  std::string error;
  if (!SeedFurnished(data.path, &error)) return state.SkipWithError(error.c_str());
  auto app = StartHome(data.path, &error);
  if (!app) return state.SkipWithError(error.c_str());
  EventManager* events = EventManager::instance.get();
  NPCManager* npcs = NPCManager::Instance.get();
  if (!events || !npcs) return state.SkipWithError("no event manager");
  for (EventGenerationRule& rule : events->eventGenerationRules) {
    rule.decideSuccess = 1;
    rule.minDecide = 0;
  }
  const auto forHire = npcs->noUnlockassistantDatas;
  for (const auto& record : forHire) npcs->UnlockAssistant(record);

  constexpr double kStep = 1.0 / 30;
  constexpr int kFrames = 30 * 60 * 30;  // 30 minutes
  constexpr int kWarmUp = 30 * 60 * 5;   // memory is compared from minute 5 on
  int mostOrdinary = 0, ghostsSeen = 0, answered = 0;
  size_t longestCandidates = 0;
  double warmRss = 0;
  std::vector<double> cpu;
  for (auto _ : state) {
    app->profiler().Clear();
    for (int frame = 1; frame <= kFrames; ++frame) {
      app->Tick(kStep);
      if (frame % (30 * 20) == 0 && !events->activeEventsList.empty()) {
        if (EventItemData* oldest = events->activeEventsList.front().get()) {
          oldest->FinishEvent();
          // The kinds whose screens end them (the catch, the merchant) are closed at once.
          if (events->IsShown(oldest)) events->RecycleEvent(oldest);
          ++answered;
        }
      }
      if (frame % 30 == 0) {
        mostOrdinary = std::max(mostOrdinary, events->OrdinaryShown());
        ghostsSeen = std::max(ghostsSeen, EventGhosts(*events));
        longestCandidates = std::max(longestCandidates, LongestCandidates(*events));
      }
      if (frame == kWarmUp) warmRss = ResidentMb();
      if (frame % 600 == 0) {
        const P& profiler = app->profiler();
        for (size_t i = 0; i < std::min<size_t>(600, profiler.framesRecorded()); ++i) {
          const P::Frame& f = profiler.Recent(i);
          int64_t before = 0;
          for (size_t p = 0; p < P::kRaster; ++p) before += f.phase[p];
          cpu.push_back(double(before) / 1e6);
        }
        app->profiler().Clear();
      }
    }
  }
  state.counters["most_ordinary_shown"] = mostOrdinary;
  state.counters["ghosts"] = ghostsSeen;
  state.counters["longest_candidates"] = double(longestCandidates);
  state.counters["answered"] = answered;
  state.counters["engine_game_p99_ms"] = P99(cpu);
  state.counters["rss_growth_mb"] = ResidentMb() - warmRss;
}
BENCHMARK(BM_EventsSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
