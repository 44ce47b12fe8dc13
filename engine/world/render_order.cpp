#include "engine/world/render_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/sorting_group.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {

struct Level {
  const void* id;
  int layer;
  int order;
  float z;
  uint64_t serial;
};

// Outermost group first, the renderer itself last.
void LevelsOf(const Renderer2D& r, std::vector<Level>& out) {
  out.clear();
  out.push_back(
      {&r, r.sortingLayerValue(), r.sortingOrder(), r.transform()->position().z, r.serial()});
  for (const Transform* t = r.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<SortingGroup>())
      if (g->isActiveAndEnabled()) {
        out.push_back({g, g->sortingLayerValue(), g->sortingOrder(), t->position().z, g->serial()});
        break;
      }
  }
  std::reverse(out.begin(), out.end());
}

bool LevelBefore(const Level& a, const Level& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera is drawn first
  return a.serial < b.serial;
}

bool KeysBefore(const std::vector<Level>& a, const std::vector<Level>& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i].id == b[i].id) continue;
    return LevelBefore(a[i], b[i]);
  }
  return a.size() < b.size();
}

bool Intersects(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() &&
         b.yMin() <= a.yMax();
}

}  // namespace

bool DrawsBefore(const Renderer2D& a, const Renderer2D& b) {
  std::vector<Level> ka, kb;
  LevelsOf(a, ka);
  LevelsOf(b, kb);
  return KeysBefore(ka, kb);
}

OuterSorting OuterSortingOf(const Renderer2D& r) {
  std::vector<Level> k;
  LevelsOf(r, k);
  return {k.front().layer, k.front().order, k.front().z};
}

void SortForDrawing(std::vector<Renderer2D*>& renderers) {
  std::vector<std::vector<Level>> keys(renderers.size());
  for (size_t i = 0; i < renderers.size(); ++i) LevelsOf(*renderers[i], keys[i]);
  std::vector<size_t> idx(renderers.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::sort(idx.begin(), idx.end(),
            [&](size_t a, size_t b) { return KeysBefore(keys[a], keys[b]); });
  std::vector<Renderer2D*> sorted;
  sorted.reserve(idx.size());
  for (size_t i : idx) sorted.push_back(renderers[i]);
  renderers = std::move(sorted);
}

std::vector<Renderer2D*> GatherVisibleRenderers(const Camera& camera) {
  std::vector<Renderer2D*> out;
  WorldSystem* w = WorldSystem::Find();
  if (!w) return out;
  Rect view = camera.WorldViewRect();
  for (Renderer2D* r : w->renderers) {
    if (!camera.SeesLayer(r->gameObject()->layer())) continue;
    if (!Intersects(r->bounds(), view)) continue;
    out.push_back(r);
  }
  SortForDrawing(out);
  return out;
}

void GatherWorldQuads(const Camera& camera, std::vector<WorldQuad>& out) {
  for (Renderer2D* r : GatherVisibleRenderers(camera)) r->AppendQuads(out);
}

}  // namespace eng
