/*
 * Decides the order in which renderers are drawn. Each renderer becomes a run of levels in a
 * shared buffer, and a Key marks where the run lies; comparing two renderers walks both runs to
 * the first level where they differ. Gathering filters the world's renderers by camera, sorts
 * them, then asks each for its quads. The order is worked out anew on each call, so nothing here
 * needs to be told of changed sorting settings.
 */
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

// A renderer's sorting levels, outermost group first and the renderer itself last, stored in
// one shared buffer so that sorting a frame's renderers allocates nothing per renderer.
struct Key {
  // Positions rather than pointers, because buf may move its levels while later renderers are
  // appended.
  uint32_t offset, count;
};

void AppendLevels(const Renderer2D& r, const WorldSystem* w, std::vector<Level>& buf, Key& key) {
  key.offset = static_cast<uint32_t>(buf.size());
  buf.push_back(
      {&r, r.sortingLayerValue(), r.sortingOrder(), r.transform()->position().z, r.serial()});
  // The walk starts at the renderer's own object, so a group beside it counts too. It runs from
  // inner to outer, hence the reverse below.
  if (w && !w->sortingGroups.empty())
    for (const Transform* t = r.transform(); t; t = t->parent()) {
      auto it = w->sortingGroups.find(t->gameObject());
      if (it == w->sortingGroups.end()) continue;
      const SortingGroup* g = it->second;
      buf.push_back({g, g->sortingLayerValue(), g->sortingOrder(), t->position().z, g->serial()});
    }
  key.count = static_cast<uint32_t>(buf.size()) - key.offset;
  std::reverse(buf.begin() + key.offset, buf.end());
}

bool LevelBefore(const Level& a, const Level& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera is drawn first
  return a.serial < b.serial;
}

bool KeysBefore(const Level* a, uint32_t na, const Level* b, uint32_t nb) {
  uint32_t n = std::min(na, nb);
  for (uint32_t i = 0; i < n; ++i) {
    // A shared group says nothing about the pair. With runs {G, A} and {G, B}, G is skipped and A
    // is compared with B.
    if (a[i].id == b[i].id) continue;
    return LevelBefore(a[i], b[i]);
  }
  // Reached only when both runs belong to the same renderer, since each run ends in its own id;
  // equal counts then give false, as std::sort requires.
  return na < nb;
}

bool Intersects(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() &&
         b.yMin() <= a.yMax();
}

}  // namespace

bool DrawsBefore(const Renderer2D& a, const Renderer2D& b) {
  const WorldSystem* w = WorldSystem::Find();
  std::vector<Level> buf;
  Key ka, kb;
  AppendLevels(a, w, buf, ka);
  AppendLevels(b, w, buf, kb);
  return KeysBefore(buf.data() + ka.offset, ka.count, buf.data() + kb.offset, kb.count);
}

OuterSorting OuterSortingOf(const Renderer2D& r) {
  std::vector<Level> buf;
  Key k;
  AppendLevels(r, WorldSystem::Find(), buf, k);
  return {buf.front().layer, buf.front().order, buf.front().z};
}

void SortForDrawing(std::vector<Renderer2D*>& renderers) {
  const WorldSystem* w = WorldSystem::Find();
  std::vector<Level> buf;
  buf.reserve(renderers.size() + renderers.size() / 2);
  std::vector<Key> keys(renderers.size());
  for (size_t i = 0; i < renderers.size(); ++i) AppendLevels(*renderers[i], w, buf, keys[i]);
  // The outermost level sits in the item itself: most comparisons end there, without a lookup.
  struct Item {
    Level outer;
    uint32_t key;
  };
  std::vector<Item> items(renderers.size());
  for (uint32_t i = 0; i < items.size(); ++i) items[i] = {buf[keys[i].offset], i};
  // Taken after the last append, when buf no longer grows.
  const Level* base = buf.data();
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    // Different outer levels settle the order; equal ids mean a common group, and the full runs
    // are needed.
    if (a.outer.id != b.outer.id) return LevelBefore(a.outer, b.outer);
    const Key &ka = keys[a.key], &kb = keys[b.key];
    return KeysBefore(base + ka.offset, ka.count, base + kb.offset, kb.count);
  });
  std::vector<Renderer2D*> sorted;
  sorted.reserve(items.size());
  for (const Item& it : items) sorted.push_back(renderers[it.key]);
  renderers = std::move(sorted);
}

std::vector<Renderer2D*> GatherVisibleRenderers(const Camera& camera) {
  std::vector<Renderer2D*> out;
  WorldSystem* w = WorldSystem::Find();
  if (!w) return out;
  Rect view = camera.WorldViewRect();
  out.reserve(w->renderers.size());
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
