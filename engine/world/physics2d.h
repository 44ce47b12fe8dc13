#pragma once
// 2D queries over the enabled colliders of the App's world. Layer masks select colliders by their
// object's layer; trigger colliders are seen unless queriesHitTriggers is off.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/world/camera.h"
#include "engine/world/layers.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;  // world units from the origin
  float fraction = 0;  // 0..1 of the cast length
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  // Colliders containing the point, lowest z first (ties in the order they were enabled).
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                                  uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius,
                                   uint32_t layerMask = kDefaultRaycastLayers);
  // A box of `size` centred on `center`, turned by `angle` degrees.
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                uint32_t layerMask = kDefaultRaycastLayers);

  // Hits along the ray, nearest first. A collider the ray starts in is hit at distance 0.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);

  // Picks through a camera ray (Camera::ScreenPointToRay): colliders under the ray's point whose
  // z lies within `distance` in front of its origin, the one drawn on top first. Colliders with a
  // renderer (on their object or a parent) sort by draw order; those without come after, nearest
  // first.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(
      const Ray& ray, float distance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                         uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace eng
