#pragma once
// The App's registry of world objects: enabled cameras, renderers, colliders and bodies, plus the
// layer and sorting-layer tables. Components register themselves while enabled. It is made on
// first use and lives as long as the App (an engine System), so each test's App starts clean.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/math.h"

namespace eng {

class Camera;
class Renderer2D;
class Collider2D;
class TriggerWorld;
class Rigidbody2D;
class GameObject;
class SortingGroup;

class WorldSystem : public System {
 public:
  WorldSystem();
  ~WorldSystem() override;

  // The current App's registry, made on first use; nullptr without an App or once the App has
  // dropped its systems (during shutdown).
  static WorldSystem* Get();
  // Like Get, but never makes one (for unregistering).
  static WorldSystem* Find();

  void OnFixedUpdate() override;

  std::vector<Camera*> cameras;  // in the order they were enabled
  std::vector<Renderer2D*> renderers;
  std::vector<Collider2D*> colliders;
  // Enabled bodies by the object they sit on (the first one enabled, if an object has several).
  std::unordered_map<const GameObject*, std::vector<Rigidbody2D*>> bodies;
  TriggerWorld& triggers() { return *triggers_; }

  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;  // whether point, ray and overlap queries see trigger colliders

  std::array<std::string, 32> layerNames;
  std::vector<std::string> sortingLayers{"Default"};
  uint32_t sortingLayersVersion = 1;  // bumped on every change of the list
  // Enabled sorting groups by their object.
  std::unordered_map<const GameObject*, SortingGroup*> sortingGroups;

  // Stable creation order for renderers that sort equal otherwise.
  uint64_t NextSerial() { return ++serial_; }

 private:
  std::unique_ptr<TriggerWorld> triggers_;
  uint64_t serial_ = 0;
};

// Removes `item` from `list` keeping the order of the rest.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == item) {
      list.erase(it);
      return;
    }
}

}  // namespace eng
