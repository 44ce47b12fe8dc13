// Building the home's dialogs and the return path's notices from their shipped prefabs, with the
// game's component types, theme and text table, as the main scene and the level scenes do at
// start-up. Parsed files and sprites are cached after the first build, as in play; each
// iteration builds one panel (inactive, as the game makes them) under a canvas and the tree is
// thrown away outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ui/game_prefabs.h"

namespace {

const char* const kPanels[] = {"Prefabs/Panels/SetingPanel", "Prefabs/Panels/IAAPanel",
                               "Prefabs/Panels/AwardPanel", "Prefabs/Panels/NetworkErrorPanel"};

int CountObjects(eng::Transform* t) {
  int n = 1;
  for (eng::Transform* c : t->children()) n += CountObjects(c);
  return n;
}

void BM_PanelPrefab(benchmark::State& state) {
  const std::string address = kPanels[state.range(0)];
  state.SetLabel(address);
  eng::SetLogToStderr(false);
  eng::Harness h;
  eng::InstallUi(h.app());
  h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  eng::Prefabs* prefabs = game_prefabs::Install(h.app());
  eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("PanelCanvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::GraphicRaycaster>();
  eng::PrefabErrors errors;
  eng::GameObject* first = prefabs->Instantiate(address, canvas->transform(), &errors);
  if (!first) {
    state.SkipWithError(
        ("the panel does not build (is the content built?): " + eng::Describe(errors)).c_str());
    return;
  }
  const int objects = CountObjects(first->transform());
  eng::GameObject::Destroy(first);
  h.Step();
  for (auto _ : state) {
    eng::GameObject* panel = prefabs->Instantiate(address, canvas->transform());
    benchmark::DoNotOptimize(panel);
    state.PauseTiming();
    eng::GameObject::Destroy(panel);
    h.Step();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_PanelPrefab)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
