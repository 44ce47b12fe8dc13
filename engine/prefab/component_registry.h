#pragma once
// The component types a prefab can name, by their registered type name ("Image", "Button",
// "FindCellItem"). The engine's widgets are registered in the global registry from the start;
// the game registers its own components at start-up, one call per type:
//
//   eng::ComponentRegistry::Global().Register<FindCellItem>(
//       "FindCellItem", [](FindCellItem& c, eng::PropertyReader& r) {
//         r.Bind("nameText", c.nameText);       // a child's Text, by path
//         r.Read("speed", c.speed);             // a number
//       });
//
// Add-ons run for every component of a kind that a prefab makes (a subclass included), after its
// own properties; each reads one property of its own, absent or not. The game uses one to give
// every button its click sound unless the prefab says "sound": false.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

class PropertyReader;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  // Adds the component to the object (AddComponent, or GetOrAddComponent for one-per-object
  // kinds).
  std::function<Component*(GameObject&)> add;
  // The object's component of this type, for overrides in an including prefab.
  std::function<Component*(GameObject&)> find;
  // Reads the entry's properties into the new component; empty for a type without properties.
  std::function<void(Component&, PropertyReader&)> read;
};

class ComponentRegistry {
 public:
  // A registry with the engine's widgets in it.
  ComponentRegistry();
  // The registry prefabs use unless told otherwise.
  static ComponentRegistry& Global();

  template <class T>
  void Register(std::string name, std::function<void(T&, PropertyReader&)> read = {}) {
    ComponentType t;
    t.name = std::move(name);
    t.type = typeid(T);
    t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    t.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
    if (read) t.read = [read](Component& c, PropertyReader& r) { read(static_cast<T&>(c), r); };
    Add(std::move(t));
  }
  // Registers (or replaces, by name) a type.
  void Add(ComponentType type);
  const ComponentType* Find(std::string_view name) const;
  // The name a C++ type is registered under; empty when it is not.
  std::string_view NameOf(std::type_index type) const;
  std::vector<std::string> names() const;

  // An add-on for every prefab-made component that is a T, reading property `key`.
  template <class T>
  void AddDefault(std::string key, std::function<void(T&, PropertyReader&)> addOn) {
    AddOn a;
    a.key = std::move(key);
    a.run = [addOn](Component& c, PropertyReader& r) {
      if (auto* t = dynamic_cast<T*>(&c)) addOn(*t, r);
    };
    addOns_.push_back(std::move(a));
  }
  // Removes the add-ons reading `key` (tests that need a clean registry).
  void RemoveDefaults(std::string_view key);
  void ApplyDefaults(Component& c, PropertyReader& r) const;

 private:
  struct AddOn {
    std::string key;
    std::function<void(Component&, PropertyReader&)> run;
  };
  std::vector<ComponentType> types_;
  std::unordered_map<std::string, size_t> byName_;
  std::vector<AddOn> addOns_;
};

// The engine's widgets: UI (engine/prefab/ui_components.cpp) and world
// (engine/prefab/world_components.cpp).
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterWorldComponents(ComponentRegistry& registry);

}  // namespace eng
