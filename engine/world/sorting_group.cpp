#include "engine/world/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/world/layers.h"
#include "engine/world/world_system.h"

namespace eng {

void SortingGroup::OnEnable() {
  WorldSystem* w = WorldSystem::Get();
  if (!w) return;
  if (serial_ == 0) serial_ = w->NextSerial();
  w->sortingGroups.emplace(gameObject(), this);  // keeps an earlier one on the same object
}

void SortingGroup::OnDisable() {
  WorldSystem* w = WorldSystem::Find();
  if (!w) return;
  auto it = w->sortingGroups.find(gameObject());
  if (it == w->sortingGroups.end() || it->second != this) return;
  w->sortingGroups.erase(it);
  // Another enabled group on the object takes over.
  for (auto* g : gameObject()->GetComponents<SortingGroup>())
    if (g != this && g->isActiveAndEnabled()) {
      w->sortingGroups.emplace(gameObject(), g);
      break;
    }
}

}  // namespace eng
