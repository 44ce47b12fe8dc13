// Ray casting the UI: 1,000 graphics in nested panels on one canvas (plus a scroll view's worth of
// clipped rows), one pointer position per iteration, all ray casters merged and sorted as the event
// system does for every finger each frame. Target: 50 us or less.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

void BM_UiRaycast_1000Elements(benchmark::State& state) {
  SetLogToStderr(false);
  Harness h;
  InstallUi(h.app());
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<GraphicRaycaster>();
  int made = 0;
  // 20 panels of 49 children each (some nested two deep), behind one clipped list of 20 rows.
  for (int p = 0; p < 20; ++p) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", cgo->transform());
    RectOf(panel)->SetSizeDelta({1000, 1800});
    panel->AddComponent<UiImage>();
    ++made;
    for (int i = 0; i < 24; ++i) {
      GameObject* a = GameObject::CreateWith<RectTransform>("Item", panel->transform());
      RectOf(a)->SetSizeDelta({120, 80});
      RectOf(a)->SetAnchoredPosition(
          {static_cast<float>((i % 6) * 150 - 375), static_cast<float>((i / 6) * 200 - 300)});
      a->AddComponent<UiImage>();
      GameObject* b = GameObject::CreateWith<RectTransform>("Icon", a->transform());
      RectOf(b)->SetSizeDelta({40, 40});
      b->AddComponent<UiImage>()->SetRaycastTarget(i % 3 != 0);
      made += 2;
    }
  }
  GameObject* view = GameObject::CreateWith<RectTransform>("View", cgo->transform());
  RectOf(view)->SetSizeDelta({600, 400});
  view->AddComponent<UiImage>();
  view->AddComponent<RectMask2D>();
  ++made;
  for (int i = 0; made < 1000; ++i, ++made) {
    GameObject* row = GameObject::CreateWith<RectTransform>("Row", view->transform());
    RectOf(row)->SetSizeDelta({600, 100});
    RectOf(row)->SetAnchoredPosition({0, static_cast<float>(150 - i * 100)});
    row->AddComponent<UiImage>();
  }
  h.Step();
  EventSystem* es = EventSystem::current();
  std::vector<RaycastResult> hits;
  int k = 0;
  for (auto _ : state) {
    Vec2 p{static_cast<float>(100 + (k * 97) % 880), static_cast<float>(100 + (k * 61) % 1720)};
    ++k;
    es->RaycastAll(p, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["elements"] = made;
  state.counters["hits_last"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast_1000Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
