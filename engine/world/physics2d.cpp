/*
 * Answers point, circle, box and ray queries by going through the WorldSystem's collider list one
 * by one. ForEachCandidate applies the layer mask and the trigger setting for all of them, and
 * each query then tests the world shapes itself. Overlaps come back ordered by z, rays in the
 * plane by distance along the ray, and ray intersections by what is drawn on top. The
 * single-result versions run the full query and take its first entry. The sorts are stable, so
 * ties keep the order of the collider list.
 */
#include "engine/world/physics2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/world/collider2d.h"
#include "engine/world/render_order.h"
#include "engine/world/renderer2d.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {

template <class Fn>
void ForEachCandidate(uint32_t mask, Fn&& fn) {
  // Without a WorldSystem the queries simply find nothing. The loop below walks the live list, so
  // `fn` must not enable or disable colliders, which would change the list under it.
  WorldSystem* w = WorldSystem::Find();
  if (!w) return;
  bool triggers = w->queriesHitTriggers;
  for (Collider2D* c : w->colliders) {
    if (!LayerInMask(c->gameObject()->layer(), mask)) continue;
    if (!triggers && c->isTrigger()) continue;
    fn(c);
  }
}

void SortByZ(std::vector<Collider2D*>& list) {
  std::stable_sort(list.begin(), list.end(), [](Collider2D* a, Collider2D* b) {
    // Lower z first: cameras look down +z, so that is the collider nearer to them.
    return a->transform()->position().z < b->transform()->position().z;
  });
}

std::vector<Collider2D*> OverlapShapeAll(const Shape2D& shape, uint32_t mask) {
  std::vector<Collider2D*> out;
  ForEachCandidate(mask, [&](Collider2D* c) {
    if (Overlaps(shape, c->worldShape())) out.push_back(c);
  });
  SortByZ(out);
  return out;
}

Collider2D* FirstOf(const std::vector<Collider2D*>& v) {
  return v.empty() ? nullptr : v.front();
}

// Climbs from the collider's object through its parents to the first enabled renderer, so a
// collider on a bare child object is ordered by the picture it belongs to.
Renderer2D* RendererOf(Collider2D* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (auto* r : t->gameObject()->GetComponents<Renderer2D>())
      if (r->isActiveAndEnabled()) return r;
  return nullptr;
}

}  // namespace

// A hit without a collider may be asked for its transform or body; both give null.
Transform* RaycastHit2D::transform() const {
  return collider ? collider->transform() : nullptr;
}
Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics2D::queriesHitTriggers() {
  WorldSystem* w = WorldSystem::Find();
  return w ? w->queriesHitTriggers : true;
}
void Physics2D::SetQueriesHitTriggers(bool on) {
  if (WorldSystem* w = WorldSystem::Get()) w->queriesHitTriggers = on;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask) {
  std::vector<Collider2D*> out;
  ForEachCandidate(mask, [&](Collider2D* c) {
    if (c->OverlapPoint(point)) out.push_back(c);
  });
  SortByZ(out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) {
  return FirstOf(OverlapPointAll(point, mask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  return OverlapShapeAll(Shape2D::Circle(center, radius), mask);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
  return FirstOf(OverlapCircleAll(center, radius, mask));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  uint32_t mask) {
  return OverlapShapeAll(Shape2D::Box(center, size, angle), mask);
}
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  return FirstOf(OverlapBoxAll(center, size, angle, mask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t mask) {
  std::vector<RaycastHit2D> out;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0) return out;
  // An endless ray is cut at a length far beyond any level or home.
  float length = std::isfinite(distance) ? std::max(0.0f, distance) : 1e6f;
  Vec2 delta = dir * length;
  // The box around the ray, used to skip far colliders before the exact test. The minimum is taken
  // per axis because the ray may run left or down: from (5, 0) with delta (-3, 2) it covers x 2..5
  // and y 0..2.
  Rect sweep{std::min(origin.x, origin.x + delta.x), std::min(origin.y, origin.y + delta.y),
             std::fabs(delta.x), std::fabs(delta.y)};
  ForEachCandidate(mask, [&](Collider2D* c) {
    const Shape2D& s = c->worldShape();
    if (s.aabb.xMax() < sweep.xMin() || s.aabb.xMin() > sweep.xMax() ||
        s.aabb.yMax() < sweep.yMin() || s.aabb.yMin() > sweep.yMax())
      return;
    // Both are filled by Raycast and read only after it reports a hit.
    float f;
    Vec2 n;
    if (!s.Raycast(origin, delta, f, n)) return;
    // `f` is a fraction of the whole delta: with a length of 10, f = 0.25 is a hit 2.5 units from
    // the origin.
    out.push_back({c, origin + delta * f, n, f * length, f});
  });
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.fraction < b.fraction;
  });
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  auto all = RaycastAll(origin, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

// Treats the ray as running along +z, as Camera::ScreenPointToRay describes it: the direction is
// not read, only the origin's xy as the picked point and its z as the start of the depth.
std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance,
                                                           uint32_t mask) {
  Vec2 p = ray.origin.xy();
  struct Pick {
    Collider2D* collider;
    Renderer2D* renderer;
    float z;
  };
  std::vector<Pick> picks;
  for (Collider2D* c : OverlapPointAll(p, mask)) {
    // From a ray starting at z -10, a collider at z 0 is 10 away. Those behind the start or beyond
    // `distance` are left out.
    float dz = c->transform()->position().z - ray.origin.z;
    if (dz < 0 || dz > distance) continue;
    picks.push_back({c, RendererOf(c), dz});
  }
  // Topmost first: the arguments of DrawsBefore are swapped so that what draws later leads.
  // Colliders sharing a renderer compare as equal and keep the z order of OverlapPointAll. Those
  // with a renderer come before those without, which go by depth among themselves.
  std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
    if (a.renderer && b.renderer)
      return a.renderer != b.renderer && DrawsBefore(*b.renderer, *a.renderer);
    if (a.renderer || b.renderer) return a.renderer != nullptr;
    return a.z < b.z;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(picks.size());
  // There is no surface crossing here, so the normal and the fraction are zero and the distance is
  // the depth along z.
  for (auto& pk : picks) out.push_back({pk.collider, p, {0, 0}, pk.z, 0});
  return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, uint32_t mask) {
  auto all = GetRayIntersectionAll(ray, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace eng
