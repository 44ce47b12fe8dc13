#pragma once
// Prefabs: object trees described in JSON, loaded by address through the addressable assets
// ("Prefabs/Common/PanelFrame" = <content>/assets/Prefabs/Common/PanelFrame.json) and built
// under a parent. The format is described in docs/prefabs.md; in short, one object is
//   {"name": "Close", "active": true,
//    "rect": {"anchor": [1, 1], "size": [110, 110], "position": [-30, -30]},
//    "components": [{"type": "Image", "sprite": "@button_close"}, {"type": "Button"}],
//    "children": [ ...objects..., {"prefab": "Prefabs/Common/Label", "name": "Caption"} ]}
//
// Building never leaves half a tree: the tree is made inactive (no component wakes), every error
// is collected, and on any error the tree is destroyed and nullptr returned; each error is logged
// with its file and JSON path. Parsed files, sprites and fonts are cached.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab_error.h"
#include "engine/prefab/text_table.h"
#include "engine/prefab/theme.h"

namespace eng {

class Addressables;
class Font;
struct Sprite;

class Prefabs : public System {
 public:
  // `assets` may be nullptr when every prefab is defined in code and uses no sprites.
  explicit Prefabs(Addressables* assets,
                   const ComponentRegistry* registry = &ComponentRegistry::Global());

  Theme& theme() { return theme_; }
  const Theme& theme() const { return theme_; }
  TextTable& texts() { return texts_; }
  const TextTable& texts() const { return texts_; }
  const ComponentRegistry& registry() const { return *registry_; }

  // Builds the prefab at `address` under `parent` (nullptr: a root of the active scene). nullptr
  // on any error, with nothing left behind; the errors are logged and appended to `errors`.
  GameObject* Instantiate(std::string_view address, Transform* parent,
                          PrefabErrors* errors = nullptr);
  // The root's component T (nullptr, and the tree discarded, when the root has none).
  template <class T>
  T* InstantiateAs(std::string_view address, Transform* parent, PrefabErrors* errors = nullptr) {
    GameObject* go = Instantiate(address, parent, errors);
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    Fail(address, "the root has no " + std::string(registry_->NameOf(typeid(T))), errors);
    GameObject::Destroy(go);
    return nullptr;
  }
  // A description under an address, ahead of any file there (prefabs made in code, tests).
  void Define(std::string address, PrefabJson doc);
  // Every error the prefab would report, found by building it unseen and throwing it away.
  PrefabErrors Check(std::string_view address);

  // The parsed file at `address` (cached); nullptr with the error appended when it cannot be
  // read (`missing` set) or parsed.
  const PrefabJson* Document(std::string_view address, PrefabErrors* errors,
                             bool* missing = nullptr);
  std::shared_ptr<Sprite> LoadSprite(const std::string& address, std::string* error);
  std::shared_ptr<Font> LoadFont(const std::string& address, std::string* error);
  // Drops parsed files, sprites and fonts (after content changes on disk).
  void ForgetCache();

  void OnShutdown() override { ForgetCache(); }

 private:
  void Fail(std::string_view address, std::string message, PrefabErrors* errors);

  Addressables* assets_;
  const ComponentRegistry* registry_;
  Theme theme_;
  TextTable texts_;
  std::unordered_map<std::string, PrefabJson> defined_;
  std::unordered_map<std::string, PrefabJson> files_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
};

}  // namespace eng
