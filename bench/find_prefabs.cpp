// The find levels' screens of the main scene built from their shipped prefabs, with the game's
// component types, theme and text table: the results panel and the level list, each as the main
// scene makes it (built inactive under the panel canvas), and the level list once more as the
// player first sees it: switched on and given one frame, which fills the visible rows from the
// row prefab. Parsed files and sprites are cached after the first build, as in play; the tree is
// thrown away outside the timing. Target: 2 ms or less for each build.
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
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/find_panels.h"
#include "game/ui/game_prefabs.h"

namespace {

const char* const kScreens[] = {find_panels::kFinishPanel, find_panels::kFindListPanel};

int CountObjects(eng::Transform* t) {
  int n = 1;
  for (eng::Transform* c : t->children()) n += CountObjects(c);
  return n;
}

struct Stage {
  eng::Harness h;
  eng::Prefabs* prefabs = nullptr;
  eng::GameObject* canvas = nullptr;

  Stage() {
    eng::SetLogToStderr(false);
    eng::InstallUi(h.app());
    h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
    prefabs = game_prefabs::Install(h.app());
    canvas = eng::GameObject::CreateWith<eng::RectTransform>("PanelCanvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::GraphicRaycaster>();
  }

  // Builds `address` once outside the timing (warming the caches); false with the reason set on
  // `state` when it does not build.
  bool Warm(benchmark::State& state, const std::string& address, bool show) {
    eng::PrefabErrors errors;
    eng::GameObject* first = prefabs->Instantiate(address, canvas->transform(), &errors);
    if (!first) {
      state.SkipWithError(
          ("the prefab does not build (is the content built?): " + eng::Describe(errors)).c_str());
      return false;
    }
    if (show) {
      first->SetActive(true);
      h.Step();
    }
    state.counters["objects"] = CountObjects(first->transform());
    eng::GameObject::Destroy(first);
    h.Step();
    return true;
  }
};

void BM_FindScreenPrefab(benchmark::State& state) {
  const std::string address = kScreens[state.range(0)];
  state.SetLabel(address);
  Stage stage;
  if (!stage.Warm(state, address, false)) return;
  for (auto _ : state) {
    eng::GameObject* screen = stage.prefabs->Instantiate(address, stage.canvas->transform());
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    eng::GameObject::Destroy(screen);
    stage.h.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindScreenPrefab)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_FindListFirstShown(benchmark::State& state) {
  Stage stage;
  if (!stage.Warm(state, find_panels::kFindListPanel, true)) return;
  size_t cells = 0;
  for (auto _ : state) {
    eng::GameObject* list =
        stage.prefabs->Instantiate(find_panels::kFindListPanel, stage.canvas->transform());
    list->SetActive(true);
    stage.h.Step();
    state.PauseTiming();
    cells = list->GetComponentsInChildren<FindCellItem>().size();
    eng::GameObject::Destroy(list);
    stage.h.Step();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FindListFirstShown)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
