/*
 * Turns a screen point into event results. The camera on this object makes the ray, the physics
 * query returns the hits in order, and each becomes a result that takes its sorting from the first
 * enabled renderer found going up from the collider. Results are appended, so what the list
 * already holds stays.
 */
#include "engine/world/physics2d_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/collider2d.h"
#include "engine/world/physics2d.h"
#include "engine/world/render_order.h"
#include "engine/world/renderer2d.h"

namespace eng {

namespace {
Renderer2D* RendererFor(Collider2D* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (auto* r : t->gameObject()->GetComponents<Renderer2D>())
      if (r->isActiveAndEnabled()) return r;
  return nullptr;
}
}  // namespace

Camera* Physics2DRaycaster::eventCamera() const {
  return GetComponent<Camera>();
}

void Physics2DRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
  Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  if (!cam->pixelRect().Contains(screenPoint)) return;
  Ray ray = cam->ScreenPointToRay(screenPoint);
  auto hits = Physics2D::GetRayIntersectionAll(ray, maxDistance_, cam->cullingMask() & eventMask_);
  int index = 0;
  for (const auto& hit : hits) {
    RaycastResult r;
    r.gameObject = hit.collider->gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.index = index++;
    if (Renderer2D* renderer = RendererFor(hit.collider)) {
      OuterSorting s = OuterSortingOf(*renderer);
      r.sortingLayer = s.layer;
      r.sortingOrder = s.order;
      // Replaces the hit's distance: a ray from z -10 and an outer z of 2 give 12.
      r.distance = s.z - ray.origin.z;
    }
    r.screenPosition = screenPoint;
    r.worldPosition = hit.point;
    results.push_back(r);
  }
}

}  // namespace eng
