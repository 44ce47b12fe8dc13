#include "engine/world/sorting_group.h"

#include "engine/world/layers.h"
#include "engine/world/world_system.h"

namespace eng {

int SortingGroup::sortingLayerValue() const {
  return SortingLayer::GetLayerValueFromName(sortingLayerName_);
}

void SortingGroup::OnEnable() {
  if (serial_ == 0)
    if (WorldSystem* w = WorldSystem::Get()) serial_ = w->NextSerial();
}

}  // namespace eng
