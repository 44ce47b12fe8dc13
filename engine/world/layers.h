#pragma once
// Object layers (GameObject::layer, 0..31) with their names, and the ordered list of sorting layer
// names that renderers draw by. Both tables belong to the running App.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kIgnoreRaycastLayer = 2;
// What queries see when no mask is given: everything but "Ignore Raycast".
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr bool LayerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

class LayerMask {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are left out.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

class SortingLayer {
 public:
  // Replaces the list; names draw in list order (later above). "Default" always exists: it is put
  // first when the list leaves it out.
  static void SetLayers(std::vector<std::string> names);
  // Appends a layer (drawn above the others) unless it exists; returns its value.
  static int Add(std::string name);
  // Position in the list; an unknown name counts as "Default".
  static int GetLayerValueFromName(std::string_view name);
  static bool Exists(std::string_view name);
  static std::vector<std::string> layers();
};

// A sorting layer chosen by name, with its value cached until the App's list changes.
class SortingLayerRef {
 public:
  const std::string& name() const { return name_; }
  void Set(std::string name) {
    name_ = std::move(name);
    version_ = 0;
  }
  int value() const;

 private:
  std::string name_ = "Default";
  mutable int value_ = 0;
  mutable uint32_t version_ = 0;  // 0: not looked up yet
};

}  // namespace eng
