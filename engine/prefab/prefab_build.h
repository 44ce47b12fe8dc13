#pragma once
// One Instantiate call's work (private to engine/prefab): builds the tree node by node, follows
// included prefabs, collects errors against the file being read, and binds paths at the end.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefab/prefab_error.h"

namespace eng {

class Prefabs;
class RectTransform;

class PrefabBuild {
 public:
  PrefabBuild(Prefabs& prefabs, PrefabErrors& errors) : prefabs_(prefabs), errors_(errors) {}

  // Builds the file at `address` under `parent`, its root inactive. nullptr when not even the
  // root could be made.
  GameObject* BuildTop(std::string_view address, Transform* parent);
  // Whether the root should be active once everything is bound.
  bool topActive() const { return topActive_; }
  // Resolves every path binding; errors for the ones that do not resolve.
  void BindAll();

  Prefabs& prefabs() { return prefabs_; }
  void Error(std::string path, std::string message);
  void AddBinding(std::string jsonPath, GameObject* from, std::string target, std::type_index kind,
                  std::function<bool(GameObject*)> bind);

 private:
  GameObject* Node(const PrefabJson& node, const std::string& path, Transform* parent, bool top);
  GameObject* Nested(const PrefabJson& node, const std::string& path, Transform* parent, bool top);
  bool PushFile(const std::string& address, const std::string& path);
  void ApplyRect(RectTransform* rt, const PrefabJson& rect, const std::string& path);
  void ApplyTransform(Transform* t, const PrefabJson& tr, const std::string& path);
  void Components(GameObject* go, const PrefabJson& list, const std::string& path);
  void Overrides(GameObject* root, const PrefabJson& list, const std::string& path);
  void ReadComponent(Component& c, const PrefabJson& entry, const std::string& path,
                     std::string_view typeName, bool withDefaults);
  // The string at `key`, or null (with an error when present but not a string).
  const std::string* StringKey(const PrefabJson& node, const char* key, const std::string& path);
  // A list entry's identifying string (a component's "type", an override's "path"), or null with
  // an error when the entry is not an object carrying it.
  const std::string* KeyOfEntry(const PrefabJson& entry, const char* key, const std::string& path);
  void ApplyActive(GameObject* go, const PrefabJson& node, const std::string& path, bool top);
  void Unknown(const PrefabJson& node, const std::string& path,
               std::initializer_list<std::string_view> known);

  struct Binding {
    std::string file;
    std::string jsonPath;
    GameObject* from;
    GameObject* fileRoot;
    std::string target;
    std::type_index kind;
    std::function<bool(GameObject*)> bind;
  };
  Prefabs& prefabs_;
  PrefabErrors& errors_;
  std::vector<std::string> files_;  // the include chain, outermost first
  std::vector<GameObject*> roots_;  // the root object of each file in the chain
  std::vector<Binding> bindings_;
  bool topActive_ = true;
};

}  // namespace eng
