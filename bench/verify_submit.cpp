// The real-name form over loopback HTTPS: from the Submit press to the decision on screen (the
// panel gone for the synthetic adult), a fresh application each time so every submit makes its
// own TLS handshake. The longest frame while the answer is awaited is reported beside the time,
// with the p95 of the submit time over all repetitions. A second benchmark is what the gate
// adds to a verified adult's start: the manager made, finding "Adult" = 1, and gone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/scenes/certifiction_panel_builder.h"
#include "game/verification/addiction_data.h"
#include "game/verification/anti_addiction_mgr.h"
#include "game/verification/certifiction_panel.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SubmitToDecisionOverHttps(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder codeDir("bench-code"), data("bench-verify");
  std::random_device rd;
  std::string code;
  for (int i = 0; i < 32; ++i) code += "0123456789abcdef"[rd() % 16];
  std::ofstream(codeDir.path + "/code") << code << "\n";
  find_test::ResourceServer server(
      {"--app-code-file", codeDir.path + "/code", "--id-rate", "60000"});
  if (!server.up()) return state.SkipWithError("no devserver");
  std::ofstream(data.path + "/mossgate.settings.json")
      << "{\"identity_base_url\": \"" << server.base() << "\", \"identity_app_code\": \"" << code
      << "\", \"ca_file\": \"" << server.caFile() << "\"}";
  std::vector<double> times;
  double longestFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Harness h;
    std::string flag = "--data-dir=" + data.path;
    const char* argv[] = {"mossgate-bench", flag.c_str()};
    std::string error;
    if (!StartGamePlatform(h.app(), 2, argv, &error)) return state.SkipWithError("no platform");
    eng::InstallUi(h.app());
    auto& prefs = *h.app().GetSystem<eng::PreferenceStore>();
    prefs.DeleteAll();
    CertifictionPanel* panel = certifiction_builder::BuildPanel();
    panel->Init(false, false);
    panel->NonFinishTipConfirm();
    panel->nameInput->SetText("测试成年");
    panel->idInput->SetText("999999199001010016");
    h.Step();
    state.ResumeTiming();
    auto t0 = Clock::now();
    panel->submit();
    while (panel->gameObject()->activeSelf()) {
      auto f0 = Clock::now();
      h.Step();
      longestFrame = std::max(longestFrame, Ms(Clock::now() - f0));
      if (Ms(Clock::now() - t0) > 5000) return state.SkipWithError("no decision within 5 s");
    }
    times.push_back(Ms(Clock::now() - t0));
    state.PauseTiming();
    if (prefs.GetInt("Adult", -1) != 1) return state.SkipWithError("the adult was not let in");
    state.ResumeTiming();
  }
  std::sort(times.begin(), times.end());
  state.counters["p50_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(BM_SubmitToDecisionOverHttps)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_VerifiedAdultGate(benchmark::State& state) {
  eng::SetLogToStderr(false);
  BenchFolder data("bench-gate");
  eng::Harness h;
  std::string flag = "--data-dir=" + data.path;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  std::string error;
  if (!StartGamePlatform(h.app(), 2, argv, &error)) return state.SkipWithError("no platform");
  AddictionData::RecordVerifiedAdult(h.app().clock().Now());
  for (auto _ : state) {
    eng::GameObject* gate = eng::GameObject::Create("AntiAddictionMgr");
    gate->SetActive(false);
    auto* mgr = gate->AddComponent<AntiAddictionMgr>();
    mgr->certifictionTemplate = certifiction_builder::BuildPanel;
    mgr->closingNoticeTemplate = certifiction_builder::BuildClosingNotice;
    gate->SetActive(true);
    h.Step(1, 0.0);  // the destruction lands at the end of the frame
  }
  // What a frame costs without the gate, to take away.
  auto t0 = Clock::now();
  for (int i = 0; i < 1000; ++i) h.Step(1, 0.0);
  state.counters["empty_frame_us"] = Ms(Clock::now() - t0);
}
BENCHMARK(BM_VerifiedAdultGate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
