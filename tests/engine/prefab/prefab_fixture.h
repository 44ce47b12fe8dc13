#pragma once
// A UI test app with addressable assets in a temporary content folder (two sprites), a prefab
// system on its own component registry, a small theme and text table, and a canvas to build on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/addressables.h"
#include "engine/platform/file_io.h"
#include "engine/prefab/prefabs.h"
#include "tests/engine/assets/png_fixture.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::testing {

class PrefabTest : public UiTest {
 protected:
  PrefabTest() {
    PutSprite("Assets/ui/panel.png", 40, 40);
    PutSprite("Assets/ui/star.png", 16, 12);
    assets = h.app().AddSystem(std::make_unique<Addressables>(dir.path()));
    prefabs = h.app().AddSystem(std::make_unique<Prefabs>(assets, &registry));
    prefabs->theme().SetColor("ink", Color::Rgba8(92, 58, 33));
    prefabs->theme().SetFontSize("title", 52);
    prefabs->theme().SetSprite("panel", "Assets/ui/panel.png");
    prefabs->texts().Set("panel.title", "设置");
    canvas = MakeCanvas();
  }
  void Put(const std::string& address, const std::string& bytes) {
    std::string path = dir.path() + "/assets/" + address;
    ASSERT_TRUE(MakeFolders(path.substr(0, path.find_last_of('/'))));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
  }
  void PutSprite(const std::string& address, int w, int h) {
    auto png = testutil::EncodePng(testutil::PatternImage(w, h));
    Put(address, std::string(png.begin(), png.end()));
  }
  // Builds `json` (defined as "Test/P") under the canvas.
  GameObject* Make(const std::string& json, PrefabErrors* errors = nullptr) {
    prefabs->Define("Test/P", PrefabJson::parse(json));
    return prefabs->Instantiate("Test/P", canvas->transform(), errors);
  }
  template <class T>
  T* At(GameObject* root, const std::string& path) {
    Transform* t = path == "." ? root->transform() : root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  testutil::TempDir dir;
  ComponentRegistry registry;
  Addressables* assets = nullptr;
  Prefabs* prefabs = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace eng::testing
