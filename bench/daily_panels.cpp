// The lucky wheel and the online-time reward on the home, headless, in the real main scene on
// a fresh player: how long opening each panel takes (the open call and the frame it starts in;
// the target is 3 ms), and that one step of a running wheel allocates nothing (it runs every
// frame of a spin). The panel is closed again outside the timing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "bench/bench_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/daily/online_reward_panel.h"
#include "game/daily/turnplate_panel.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/android_call_back.h"
#include "game/startup/panel_manager.h"
#include "game/verification/addiction_data.h"

// The counting operator new below hands out malloc'd memory, which the matching deletes free;
// GCC cannot see the pair once both are inlined into library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// The main scene on a fresh data folder with the built content, as a returning adult sees it.
struct Home {
  BenchFolder data{"bench-daily"};
  std::unique_ptr<eng::Harness> harness = std::make_unique<eng::Harness>();
  PanelManager* panels = nullptr;

  Home() {
    std::ofstream(data.path + "/mossgate.settings.json")
        << "{\"content_dir\": \"" << MOSSGATE_CONTENT_DIR << "\"}";
    eng::Harness& h = *harness;
    std::string flag = "--data-dir=" + data.path;
    const char* argv[] = {"mossgate-bench", flag.c_str()};
    std::string error;
    if (!StartGamePlatform(h.app(), 2, argv, &error)) return;
    AddictionData::RecordVerifiedAdult(h.app().clock().Now());
    eng::InstallUi(h.app());
    h.app().GetSystem<eng::Screen>()->Set(1080, 1920, 96);
    main_scene::Register(h.app().scenes());
    level_scenes::RegisterPlaceholders(h.app().scenes());
    eng::SceneManager::LoadSceneAsync(main_scene::kName);
    h.Step(2);
    if (!ADMananger::instance) {
      eng::GameObject::Create(AndroidCallBack::kDefaultObjectName)->AddComponent<AndroidCallBack>();
      eng::GameObject::Create("ADManager")->AddComponent<ADMananger>();
      eng::GameObject::Create("ADController")->AddComponent<ADController>();
    }
    h.Advance(3);
    panels = PanelManager::Instance.get();
  }
  ~Home() { harness.reset(); }
};

template <class Panel>
void OpenEach(benchmark::State& state, Home& home, Panel* panel) {
  if (!panel) {
    state.SkipWithError("the panel is not in the main scene (is the content built?)");
    return;
  }
  for (auto _ : state) {
    panel->Open();
    home.harness->Step();
    state.PauseTiming();
    panel->Close();
    home.harness->Advance(BasePanel::kSlideSeconds + 0.1);
    state.ResumeTiming();
  }
}

void BM_OpenTurnplatePanel(benchmark::State& state) {
  eng::SetLogToStderr(false);
  Home home;
  OpenEach(state, home, home.panels ? home.panels->turnplate_panel.get() : nullptr);
}
BENCHMARK(BM_OpenTurnplatePanel)->Unit(benchmark::kMillisecond);

void BM_OpenOnlineRewardPanel(benchmark::State& state) {
  eng::SetLogToStderr(false);
  Home home;
  OpenEach(state, home, home.panels ? home.panels->onlineiaa_panel.get() : nullptr);
}
BENCHMARK(BM_OpenOnlineRewardPanel)->Unit(benchmark::kMillisecond);

// One frame of a running spin that moves the highlight: the light turns, one slot goes white
// and the next takes the highlight.
void BM_TurnplateStep(benchmark::State& state) {
  eng::SetLogToStderr(false);
  Home home;
  TurnplatePanel* wheel = home.panels ? home.panels->turnplate_panel.get() : nullptr;
  if (!wheel || !home.harness->StepUntil([&] { return wheel->ready(); }, 120)) {
    state.SkipWithError("the wheel is not ready");
    return;
  }
  wheel->isStartTurnplate = true;
  wheel->wheel.Start(1 << 30);
  long steps = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    wheel->wheel.currentTime = 1;  // the step is due
    wheel->Turnplate();
    ++steps;
  }
  const long allocated = allocations.load() - before;
  wheel->isStartTurnplate = false;
  state.counters["allocations_per_step"] = steps ? double(allocated) / double(steps) : 0;
  if (allocated > 0) state.SkipWithError("a wheel step allocated memory");
}
BENCHMARK(BM_TurnplateStep);

}  // namespace

BENCHMARK_MAIN();
