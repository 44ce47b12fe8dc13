// Building a 60-object panel from prefabs: a dialog frame, a header, eight rows that each include
// a row prefab (picture, name, count and a labelled button), and a footer button, with the
// content's sprites and theme. Parsed files and sprites are cached after the first build, as in
// play; each iteration builds the panel under a canvas and the tree is thrown away outside the
// timing. Target: 1 ms or less.
#include <benchmark/benchmark.h>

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

using namespace eng;

namespace {

// Describes a panel as three JSON prefabs that include one another by name, and times building it.
// The benchmark first sets up the app, the theme, the texts and the prefab definitions, then makes
// one untimed build that proves the panel works, counts its objects and fills the caches. Only
// after that does the timed loop run, with a single Instantiate as the measured work. The prefab
// names, the child name "Label" and the text keys tie the JSON to the setup code, so a rename has
// to be made on both sides.
const char* kRow = R"({"name": "Row", "rect": {"size": [0, 150]},
  "components": [{"type": "Image", "sprite": "@panelInner", "slice": 30},
                 {"type": "LayoutElement", "preferredHeight": 150}],
  "children": [
    {"name": "Icon", "rect": {"anchor": [0, 0.5], "size": [110, 110], "position": [30, 0]},
     "components": [{"type": "Image", "sprite": "@star", "raycastTarget": false}]},
    {"name": "Name", "rect": {"anchor": [0, 0.5], "size": [360, 70], "position": [160, 0]},
     "components": [{"type": "Text", "text": {"key": "task.name"}, "size": "@body",
                     "color": "@ink", "alignment": "MiddleLeft"}]},
    {"name": "Count", "rect": {"anchor": [0.6, 0.5], "size": [140, 70]},
     "components": [{"type": "Text", "text": "x10", "size": "@body", "color": "@ink"}]},
    {"prefab": "Bench/Button", "name": "Take",
     "rect": {"anchor": [1, 0.5], "size": [220, 100], "position": [-30, 0]},
     "set": [{"path": "Label", "type": "Text", "text": {"key": "award.take"}}]}
  ]})";

// The child has to stay named "Label", because the row and the panel's TakeAll button both set
// their text through that path. The row includes this prefab with its own size of 220 x 100, while
// TakeAll gives only an anchor and a position.
const char* kButton = R"({"name": "Button", "rect": {"size": [360, 120]},
  "components": [{"type": "Image", "sprite": "@buttonGreen", "slice": 48}, {"type": "Button"}],
  "children": [{"name": "Label", "rect": {"stretch": true},
                "components": [{"type": "Text", "size": "@button", "color": "@white",
                               "alignment": "MiddleCenter", "horizontalOverflow": "Overflow"}]}]})";

// Splices eight row includes into the children of Content, between two raw strings. The whole tree
// comes to 60 objects: ten from TaskPanel down to Content, six for each of the eight rows (48),
// and TakeAll with its label.
std::string Panel() {
  std::string rows;
  // The comma goes before every row but the first, since JSON allows neither a leading nor a
  // trailing one.
  for (int i = 0; i < 8; ++i) rows += std::string(i ? "," : "") + R"({"prefab": "Bench/Row"})";
  // Eight rows of 150 with seven gaps of 12 come to 1284 units, while the offsets of 200 and 270
  // leave the list 1030 of the panel's 1500, so the content is taller than its mask.
  return R"({"name": "TaskPanel", "rect": {"stretch": true},
    "components": [{"type": "CanvasGroup"}],
    "children": [
      {"name": "Dim", "rect": {"stretch": true}, "components": [{"type": "Image", "color": "@dim"}]},
      {"name": "PanelUi", "rect": {"anchor": [0.5, 0.5], "size": [960, 1500]},
       "components": [{"type": "Image", "sprite": "@panel", "slice": 64}],
       "children": [
         {"name": "Title", "rect": {"anchor": [0.5, 1], "size": [620, 150]},
          "components": [{"type": "Image", "sprite": "@panelTitle"}],
          "children": [{"name": "Text", "rect": {"anchor": [0.5, 0.6], "size": [460, 90]},
                        "components": [{"type": "Text", "text": {"key": "panel.title"},
                                        "size": "@title", "color": "@white"}]}]},
         {"name": "Close", "rect": {"anchor": [1, 1], "size": [110, 110], "position": [-30, -30]},
          "components": [{"type": "Image", "sprite": "@close"}, {"type": "Button"}]},
         {"name": "Header", "rect": {"anchor": [0.5, 1], "size": [800, 80], "position": [0, -170]},
          "components": [{"type": "Text", "text": "今日任务", "size": "@body", "color": "@ink"}],
          "children": [{"name": "Badge", "rect": {"anchor": [0, 0.5], "size": [60, 60]},
                        "components": [{"type": "Image", "sprite": "@stamina"}]}]},
         {"name": "List", "rect": {"stretch": true, "offsetMin": [40, 200], "offsetMax": [-40, -270]},
          "components": [{"type": "RectMask2D"}, {"type": "ScrollRect", "content": "Content"}],
          "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                    "pivot": [0.5, 1]},
                        "components": [{"type": "VerticalLayoutGroup", "spacing": 12,
                                        "childControlWidth": true, "childForceExpandWidth": true},
                                       {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                        "children": [)" +
         rows + R"(]}]},
         {"prefab": "Bench/Button", "name": "TakeAll",
          "rect": {"anchor": [0.5, 0], "position": [0, 90]},
          "set": [{"path": "Label", "type": "Text", "text": {"key": "award.take"}}]}
       ]}
    ]})";
}

// Counts the object itself and then everything below it, so a leaf gives 1 and one built row gives
// 6.
int CountObjects(Transform* t) {
  int n = 1;
  for (Transform* c : t->children()) n += CountObjects(c);
  return n;
}

void BM_PrefabInstantiate_60ObjectPanel(benchmark::State& state) {
  SetLogToStderr(false);
  Harness h;
  InstallUi(h.app());
  auto* assets = h.app().AddSystem(std::make_unique<Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  auto* prefabs = h.app().AddSystem(std::make_unique<Prefabs>(assets));
  Theme& theme = prefabs->theme();
  // The same list goes to the theme load and to the trial build, and is what the failure message
  // describes.
  PrefabErrors errors;
  if (auto text = assets->LoadTextNow("Data/ui/theme"))
    theme.Load(PrefabJson::parse(*text), "Data/ui/theme", &errors);
  else
    theme.Load(PrefabJson::parse(R"({})"), "", &errors);
  // These are the three keys that the prefab texts refer to; a new key in the JSON needs an entry
  // here as well.
  prefabs->texts().Set("panel.title", "每日任务");
  prefabs->texts().Set("task.name", "完成三个找物关卡");
  prefabs->texts().Set("award.take", "领取");
  prefabs->Define("Bench/Button", PrefabJson::parse(kButton));
  prefabs->Define("Bench/Row", PrefabJson::parse(kRow));
  prefabs->Define("Bench/Panel", PrefabJson::parse(Panel()));
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<GraphicRaycaster>();
  // Building once before the loop turns a broken setup into a readable error, and the return then
  // leaves before anything is timed.
  GameObject* first = prefabs->Instantiate("Bench/Panel", cgo->transform(), &errors);
  if (!first) {
    state.SkipWithError(
        ("the panel does not build (is the content built?): " + Describe(errors)).c_str());
    return;
  }
  const int objects = CountObjects(first->transform());
  GameObject::Destroy(first);
  h.Step();
  for (auto _ : state) {
    // No error list is passed here, as the trial build has already checked the same prefab under
    // the same canvas.
    GameObject* panel = prefabs->Instantiate("Bench/Panel", cgo->transform());
    benchmark::DoNotOptimize(panel);
    state.PauseTiming();
    // Without this, another 60 objects would pile up under the canvas with each iteration. The
    // frame step is kept out of the timing too, which leaves Instantiate alone in the figure.
    GameObject::Destroy(panel);
    h.Step();
    state.ResumeTiming();
  }
  // Taken from the trial tree, so a changed prefab shows up as a count that no longer fits the
  // benchmark's name.
  state.counters["objects"] = objects;
}
BENCHMARK(BM_PrefabInstantiate_60ObjectPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
