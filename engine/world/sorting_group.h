#pragma once
// Makes every renderer on this object and below it sort as one unit, at the group's sorting layer
// and order, against everything outside the group. Inside the group the renderers (and nested
// groups) sort among themselves as usual. One group per object counts (the first enabled).
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/world/layers.h"

namespace eng {

class SortingGroup : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayer_.name(); }
  void SetSortingLayerName(std::string name) { sortingLayer_.Set(std::move(name)); }
  int sortingLayerValue() const { return sortingLayer_.value(); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SortingLayerRef sortingLayer_;
  int sortingOrder_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace eng
