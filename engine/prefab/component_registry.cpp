/*
 * Keeps component types in a vector with a map from name to position, so lookup by name is direct
 * while lookup by C++ type scans the list. A new registry fills itself with the UI and world
 * widgets, and later Add calls extend or replace them. Add-ons sit in a list of their own, which
 * ApplyDefaults runs in the order they were added.
 */
#include "engine/prefab/component_registry.h"

#include <algorithm>

#include "engine/prefab/property_reader.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ComponentRegistry::ComponentRegistry() {
  RegisterUiComponents(*this);
  RegisterWorldComponents(*this);
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentType type) {
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    // The replacement takes the old slot, so the index held in byName_ stays right.
    types_[it->second] = std::move(type);
    return;
  }
  byName_[type.name] = types_.size();
  types_.push_back(std::move(type));
}

// Use the pointer before the next Add, which may move the vector's elements.
const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &types_[it->second];
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
  for (const ComponentType& t : types_)
    if (t.type == type) return t.name;
  if (type == typeid(GameObject)) return "GameObject";
  if (type == typeid(Transform)) return "Transform";
  if (type == typeid(RectTransform)) return "RectTransform";
  return {};
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const ComponentType& t : types_) out.push_back(t.name);
  std::sort(out.begin(), out.end());
  return out;
}

void ComponentRegistry::RemoveDefaults(std::string_view key) {
  std::erase_if(addOns_, [&](const AddOn& a) { return a.key == key; });
}

void ComponentRegistry::ApplyDefaults(Component& c, PropertyReader& r) const {
  for (const AddOn& a : addOns_) a.run(c, r);
}

}  // namespace eng
