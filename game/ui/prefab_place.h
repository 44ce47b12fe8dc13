#pragma once
// Panels and rows built from prefabs by the panel builders. A prefab's root is built inactive, so
// that whatever its builder hands a component reaches it before it wakes; a builder that has
// nothing to hand switches it on at once.
#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "game/ui/game_prefabs.h"

namespace game_prefabs {

// Switches on what was built; nullptr stays nullptr.
template <class T>
T* Shown(T* made) {
  if (made) made->gameObject()->SetActive(true);
  return made;
}

// The prefab at `address` under `parent` (a scene root without one), awake; nullptr when its
// build fails (the errors logged).
template <class T>
T* Place(eng::Prefabs& prefabs, const char* address, eng::Transform* parent) {
  return Shown(prefabs.InstantiateAs<T>(address, parent));
}

// The same through the current App's prefabs; nullptr without them.
template <class T>
T* Place(const char* address, eng::Transform* parent) {
  eng::Prefabs* prefabs = Current();
  return prefabs ? Place<T>(*prefabs, address, parent) : nullptr;
}

}  // namespace game_prefabs
