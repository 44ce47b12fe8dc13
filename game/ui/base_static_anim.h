#pragma once
// Small one-off effects on objects.
#include <functional>

namespace eng {
class Transform;
}

class BaseStaticAnim {
 public:
  static constexpr float kLookingHalfSeconds = 0.75f;

  // Grows to twice its present scale and back (0.75 s each way), then calls `complete`: a
  // found item.
  static void LookingThings(eng::Transform* target, std::function<void()> complete);
  // A shine with no motion of its own: `complete` runs at once.
  static void ButtonShiny(eng::Transform* target, std::function<void()> complete);
};
