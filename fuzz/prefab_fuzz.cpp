// A prefab description from a content file: any JSON either builds a whole tree with no error or
// builds nothing (its parent keeps no child) and reports at least one error, each naming its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// Keeps one World for the whole process: the first call builds the harness, the prefab system and
// a canvas that serves as parent. Each call parses its bytes, defines them under the fixed name
// Fuzz/P, instantiates that under the canvas and compares the result with the error list and the
// canvas's child count. The expected counts of 1 and 0 hold only if the canvas is empty when a
// call begins, so a built tree is destroyed and the harness stepped before the next input.
struct World {
  eng::Harness h;
  eng::Prefabs* prefabs = nullptr;
  eng::GameObject* canvas = nullptr;
  World() {
    eng::SetLogToStderr(false);
    eng::InstallUi(h.app());
    prefabs = h.app().AddSystem(std::make_unique<eng::Prefabs>(nullptr));
    prefabs->theme().SetColor("ink", eng::Color::Rgba8(92, 58, 33));
    prefabs->theme().SetFontSize("title", 52);
    prefabs->texts().Set("a", "甲");
    prefabs->Define("Fuzz/Inner", eng::PrefabJson::parse(R"({"name": "Inner",
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "components": [{"type": "Text", "text": "x"}]}]})"));
    canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  // With exceptions off, malformed text comes back as a discarded value instead of throwing, and
  // returns before anything is defined.
  eng::PrefabJson doc =
      eng::PrefabJson::parse(reinterpret_cast<const char*>(data),
                             reinterpret_cast<const char*>(data) + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  w.prefabs->Define("Fuzz/P", std::move(doc));
  eng::PrefabErrors errors;
  eng::GameObject* go = w.prefabs->Instantiate("Fuzz/P", w.canvas->transform(), &errors);
  if (go) {
    if (!errors.empty() || w.canvas->transform()->childCount() != 1) std::abort();
    eng::GameObject::Destroy(go);
  } else {
    if (errors.empty() || w.canvas->transform()->childCount() != 0) std::abort();
    for (const eng::PrefabError& e : errors)
      if (e.file.empty()) std::abort();
  }
  w.h.Step();
  return 0;
}
