#pragma once
// The trigger pairs of the App's world. Each fixed step (after the components' FixedUpdate) every
// pair of colliders that can trigger is tested: at least one is a trigger, at least one moves with
// a simulated body, and they do not share that body. New overlaps get OnTriggerEnter2D, lasting
// ones OnTriggerStay2D, ended ones OnTriggerExit2D. A collider that is disabled, deactivated or
// destroyed ends its pairs at once with an exit notice (the side going away hears it only from
// components that are still live).
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Collider2D;
class WorldSystem;

class TriggerWorld {
 public:
  void Step(WorldSystem& world);
  void OnColliderGone(Collider2D* collider);

  size_t contactCount() const { return contacts_.size(); }
  bool Touching(const Collider2D* a, const Collider2D* b) const;

 private:
  struct Contact {
    Ref<Collider2D> a, b;
    uint64_t keyA, keyB;  // collider serials, keyA < keyB: a stable order for notices
  };
  std::vector<Contact> contacts_;  // sorted by (keyA, keyB)
};

}  // namespace eng
