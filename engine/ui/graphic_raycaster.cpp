/*
 * Finds the graphics of one canvas that lie under a screen point. Raycast converts the point to
 * world space once, then Visit walks the rect tree in sibling order, passing the groups' blocking
 * flag down and numbering the graphics it meets. The hits are reversed at the end, so the last one
 * visited comes first. The priority methods place this canvas among other casters.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

struct Walk {
  Vec2 world;  // the screen point in the canvas's world space
  Canvas* canvas;
  std::vector<RaycastResult>* out;
  int depth = 0;
};

bool InsideRect(const RectTransform* rt, Vec2 world, Vec2* local) {
  const Matrix2D& m = rt->localToWorld();
  // A collapsed transform, such as one with zero scale, has no inverse and cannot be hit.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  *local = m.Inverse().MultiplyPoint(world);
  return rt->rect().Contains(*local);
}

void Visit(RectTransform* rt, bool blocks, Walk& w) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy()) return;
  if (Canvas* c = rt->canvas(); c && c != w.canvas && c->overrideSorting()) return;  // casts itself
  if (CanvasGroup* g = rt->canvasGroup(); g && g->isActiveAndEnabled()) {
    blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
  }
  Vec2 local;
  if (Graphic* gr = rt->graphic(); gr && gr->isActiveAndEnabled()) {
    // The counter also advances for graphics that are not hit, so depth keeps the tree order: if
    // only the first and third are hit, they get 0 and 2.
    int depth = w.depth++;
    if (blocks && gr->raycastTarget() && InsideRect(rt, w.world, &local) &&
        gr->IsRaycastLocationValid(local)) {
      RaycastResult r;
      r.gameObject = go;
      r.depth = depth;
      r.sortingLayer = w.canvas->sortingLayer();
      r.sortingOrder = w.canvas->sortingOrder();
      r.worldPosition = w.world;
      w.out->push_back(r);
    }
  }
  // Nothing under a clipper can be hit outside it.
  if (Clipper* cl = rt->clipper();
      cl && cl->isActiveAndEnabled() && !InsideRect(rt, w.world, &local))
    return;
  for (Transform* t : rt->children())
    if (auto* child = AsRect(t)) Visit(child, blocks, w);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
  return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  // Only a canvas without an event camera competes by this value. One with a camera returns
  // INT_MIN and so ranks behind it in RaycastBefore, whatever its sorting order.
  if (c && !c->eventCamera()) return c->sortingOrder();
  return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  // Asks the root canvas, so nested canvases under one root tie here and are separated by sorting
  // layer and order instead.
  if (c && !c->eventCamera()) return c->rootCanvas()->renderOrder();
  return INT_MIN;
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  RectTransform* rt = c ? c->rectTransform() : nullptr;
  if (!c || !rt || !c->isActiveAndEnabled()) return;
  Camera* cam = c->eventCamera();
  Walk w{RectTransform::ScreenToWorldPoint(cam, screenPoint), c, &results};
  if (cam) {
    // Only what the camera shows can be hit.
    Rect view{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (!view.Contains(screenPoint)) return;
  }
  // The list may already hold hits of other casters, so only the part added from here on is
  // reversed.
  size_t from = results.size();
  // Visit applies the group on the canvas's own object, so the starting value covers just the
  // groups above it.
  bool blocks =
      CanvasGroup::Resolve(rt->parent() ? rt->parent()->gameObject() : nullptr).blocksRaycasts;
  Visit(rt, blocks, w);
  // Top-most first within the canvas.
  std::reverse(results.begin() + static_cast<long>(from), results.end());
}

}  // namespace eng
