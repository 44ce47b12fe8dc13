/*
 * Reads and edits two name tables held by the WorldSystem: object layer names by index, and
 * sorting layer names whose position is their value. SetLayers and Add raise a version number when
 * they change the sorting list, and SortingLayerRef compares it with its own copy to notice a
 * stale value. Sorting lookups fall back to a list holding just "Default" when there is no
 * WorldSystem.
 */
#include "engine/world/layers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {
const std::vector<std::string>& DefaultSortingLayers() {
  static const std::vector<std::string> kDefault{"Default"};
  return kDefault;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  WorldSystem* w = WorldSystem::Get();
  // An empty name is turned away here so that it cannot match a slot whose name is empty.
  if (!w || name.empty()) return name == "Default" ? 0 : -1;
  for (size_t i = 0; i < w->layerNames.size(); ++i)
    if (w->layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  WorldSystem* w = WorldSystem::Get();
  if (!w || layer < 0 || layer >= 32) return {};
  return w->layerNames[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int layer = NameToLayer(n);
    // The -1 of an unknown name must not reach the shift. Names on layers 0 and 5 give 1 + 32 =
    // 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return;
  if (layer < 0 || layer >= 32) {
    LogError("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  w->layerNames[static_cast<size_t>(layer)] = std::move(name);
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return;
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    names.insert(names.begin(), "Default");
  w->sortingLayers = std::move(names);
  // Positions may have moved, so cached values have to be looked up again.
  ++w->sortingLayersVersion;
}

int SortingLayer::Add(std::string name) {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return 0;
  auto& list = w->sortingLayers;
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) return static_cast<int>(it - list.begin());
  list.push_back(std::move(name));
  // Appending moves no existing layer, but a reference that looked this name up earlier cached the
  // value of "Default" and must now find the real one.
  ++w->sortingLayersVersion;
  return static_cast<int>(list.size() - 1);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  WorldSystem* w = WorldSystem::Find();
  const auto& list = w ? w->sortingLayers : DefaultSortingLayers();
  int fallback = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
    // "Default" need not be first: in the list Back, Default, Front an unknown name gives 1.
    if (list[i] == "Default") fallback = static_cast<int>(i);
  }
  return fallback;
}

bool SortingLayer::Exists(std::string_view name) {
  WorldSystem* w = WorldSystem::Find();
  const auto& list = w ? w->sortingLayers : DefaultSortingLayers();
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::vector<std::string> SortingLayer::layers() {
  WorldSystem* w = WorldSystem::Find();
  return w ? w->sortingLayers : DefaultSortingLayers();
}

int SortingLayerRef::value() const {
  WorldSystem* w = WorldSystem::Find();
  uint32_t version = w ? w->sortingLayersVersion : 0;
  // Version 0 never counts as cached, so without a WorldSystem the name is looked up on each call.
  if (version == 0 || version != version_) {
    value_ = SortingLayer::GetLayerValueFromName(name_);
    version_ = version;
  }
  return value_;
}

}  // namespace eng
