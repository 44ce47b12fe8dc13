#pragma once
// A long run of the whole café in fast game time, for finding what piles up: the furnished home
// with every waiter hired, guests coming in every ten seconds as the game sends them, and each
// feature that takes part doing its own thing once a simulated minute. Every minute the soak
// reads its gauges (counts that must stay flat once the café is warm: objects, components,
// invokes, routines, countdowns, and whatever the features add), the resident memory and the
// saves written.
//
// A feature joins with one call each:
//   soak.Join("chests", [](CafeSoak& s, int minute) { /* drop a chest now and then */ });
//   soak.Gauge("chests", [] { return double(TreasureManager::Instance->Count()); });
// and the soak reports each gauge's value at the end of the warm-up and its largest drift after.
// Gauges are also read once a simulated second, so a cap broken between the minute samples shows
// in the minute's peak; the profiler's engine and game part of every frame is kept for its p99.
// The live objects are also counted by kind over the first window after the warm-up and the
// last one, so a count that drifts can be traced to what piles up (`KindsMoved`).
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/furnished_home.h"
#include "bench/object_kinds.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/tween.h"
#include "game/npc/npc_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/timers/count_down_manager.h"

class CafeSoak {
  // First: the folder outlives the game running on it.
  BenchFolder data_{"bench-cafe-soak"};

 public:
  struct Sample {
    int minute = 0;
    std::vector<double> gauges;  // in the order of `gauges`
    std::vector<double> peaks;   // each gauge's highest reading during the minute
    double residentMb = 0;
    int saves = 0;  // written during this minute
  };
  struct Named {
    std::string name;
    std::function<double()> read;
  };
  struct Participant {
    std::string name;
    std::function<void(CafeSoak&, int minute)> everyMinute;
  };

  // One frame's step of game time: a tenth of a second, six times a normal frame.
  double frameSeconds = 0.1;
  // The last minute of the warm-up, and the minutes averaged at each end of what follows.
  int warmMinutes = 20;
  int window = 10;

  CafeSoak() {
    eng::SetLogToStderr(false);
    if (!SeedFurnished(data_.path, &error)) return;
    app = StartHome(data_.path, &error);
    if (!app) return;
    NPCManager* npcs = NPCManager::Instance.get();
    const auto forHire = npcs->noUnlockassistantDatas;
    for (const auto& record : forHire) npcs->UnlockAssistant(record);
    eng::App* a = app.get();
    Gauge("objects", [a] { return double(a->objectCount()); });
    Gauge("components", [a] { return double(a->liveComponentCount()); });
    Gauge("invokes", [a] { return double(a->scheduler().invokeCount()); });
    Gauge("routines", [a] { return double(a->scheduler().routineCount()); });
    Gauge("tweens", [a] { return double(a->tweens().activeCount()); });
    Gauge("countdowns", [] {
      CountDownManager* m = CountDownManager::Instance.get();
      return m ? double(m->countDowns.size()) : 0.0;
    });
    Gauge("npcs_out", [] { return double(NPCManager::Instance->Spawned().size()); });
    // Boxes guests drop stay on the floor until a player opens them; nobody opens them here.
    Gauge("floor_chests", [] {
      DropRewardManager* drops = DropRewardManager::Instance.get();
      return drops && drops->saveTreasures ? double(drops->saveTreasures->size()) : 0.0;
    });
  }

  void Join(std::string name, std::function<void(CafeSoak&, int)> everyMinute) {
    participants.push_back({std::move(name), std::move(everyMinute)});
  }
  void Gauge(std::string name, std::function<double()> read) {
    gauges.push_back({std::move(name), std::move(read)});
  }

  // Runs `minutes` of game time, one sample a minute.
  std::vector<Sample> Run(int minutes) {
    std::vector<Sample> out;
    const int framesPerMinute = int(60 / frameSeconds + 0.5);
    const int framesPerSecond = std::max(1, int(1 / frameSeconds + 0.5));
    // Reserved up front, so the soak's own record does not read as the game's growth.
    engineGameMs.reserve(engineGameMs.size() + size_t(minutes) * size_t(framesPerMinute));
    out.reserve(size_t(minutes));
    eng::LogCapture log;
    for (int minute = 1; minute <= minutes; ++minute) {
      for (auto& p : participants) p.everyMinute(*this, minute);
      Sample s;
      s.minute = minute;
      s.peaks.assign(gauges.size(), 0.0);
      app->profiler().Clear();
      for (int f = 1; f <= framesPerMinute; ++f) {
        app->Tick(frameSeconds);
        if (f % framesPerSecond != 0) continue;
        for (size_t g = 0; g < gauges.size(); ++g)
          s.peaks[g] = std::max(s.peaks[g], gauges[g].read());
      }
      KeepFrameTimes(size_t(framesPerMinute));
      for (auto& g : gauges) s.gauges.push_back(g.read());
      if (minute >= warmMinutes && minute < warmMinutes + window)
        ObjectKinds::Count(*app, kindsWarm);
      // The last window's kinds take their room now, before the warm memory is read.
      if (minute == warmMinutes)
        for (const auto& [kind, n] : kindsWarm) kindsLast.try_emplace(kind, 0.0);
      if (minute > minutes - window) ObjectKinds::Count(*app, kindsLast);
      s.residentMb = ResidentMegabytes();
      s.saves = int(std::count_if(log.lines().begin(), log.lines().end(),
                                  [](const eng::LogLine& l) { return l.text == "SaveData"; }));
      // The capture only counts; what it held must not look like a leak of the game's.
      log.Clear();
      out.push_back(std::move(s));
    }
    return out;
  }

  // The kinds of object whose mean count over the last window differs from the one after the
  // warm-up by at least `atLeast`, most grown first.
  std::vector<std::pair<std::string, double>> KindsMoved(double atLeast) const {
    std::map<std::string, double> moved;
    for (const auto& [kind, n] : kindsWarm) moved[kind] -= n;
    for (const auto& [kind, n] : kindsLast) moved[kind] += n;
    std::vector<std::pair<std::string, double>> out;
    for (const auto& [kind, n] : moved)
      if (n / window >= atLeast || n / window <= -atLeast) out.emplace_back(kind, n / window);
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
  }

  // The engine and game part (every phase before the rasteriser) of the last `frames` frames.
  void KeepFrameTimes(size_t frames) {
    const eng::FrameProfiler& profiler = app->profiler();
    for (size_t i = 0; i < std::min(frames, profiler.framesRecorded()); ++i) {
      const eng::FrameProfiler::Frame& f = profiler.Recent(i);
      int64_t before = 0;
      for (size_t p = 0; p < eng::FrameProfiler::kRaster; ++p) before += f.phase[p];
      engineGameMs.push_back(double(before) / 1e6);
    }
  }

  static double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  }

  std::unique_ptr<eng::App> app;
  std::string error;
  std::vector<Named> gauges;
  std::vector<Participant> participants;
  // Objects by kind, summed over the window after the warm-up and over the last one.
  std::map<std::string, double> kindsWarm, kindsLast;
  // Milliseconds of every frame run, in the order of the minutes (newest first within one).
  std::vector<double> engineGameMs;
};
