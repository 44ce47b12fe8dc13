// Procedurally drawn hidden-object scenes. A theme paints the room (walls, floor, furniture,
// patterns) and reports the places where loose objects can lie: surfaces (shelves, table tops:
// objects stand on the bottom edge), scatter areas (floors, rugs, beds: objects lie anywhere
// inside) and wall areas (sparse hanging objects). Zones are listed back to front.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "rng.h"

namespace cg {

struct Zone {
  enum Kind { kSurface, kScatter, kWall } kind = kSurface;
  RectI rect;
  float density = 1.f;  // relative packing; 1 = normal for the level's difficulty
  bool floor = true;    // a scatter area on the floor, kept clear of furniture fronts
};

struct Scene {
  std::vector<Zone> zones;
  // Fronts of furniture standing on the floor: loose floor objects keep out of them.
  std::vector<RectI> blockers;
};

// Known theme names: living, kitchen, garden, shop, bedroom, cafe, library, toyroom.
bool IsKnownTheme(const std::string& theme);
// Paints the whole canvas (opaque) and returns its zones. `variant` picks colours/arrangement.
Scene DrawScene(Canvas& c, const std::string& theme, Rng& rng);

}  // namespace cg
