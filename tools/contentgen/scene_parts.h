// Furniture and surface painters shared by the themes. Coordinates are canvas pixels.
#pragma once

#include "scene.h"

namespace cg::parts {

struct Wood {
  Color light, mid, dark;
};
Wood WoodTone(Rng& rng);
Wood Tint(Color base);

enum class WallStyle { kStripes, kDots, kDiamonds, kTiles, kBricks, kPanels, kFlowers };
enum class FloorStyle { kPlanks, kChecker, kTiles, kCarpet, kHerring };

void Wall(Canvas& c, RectI r, WallStyle style, Color base, Color accent, Rng& rng);
void Floor(Canvas& c, RectI r, FloorStyle style, Color base, Color accent, Rng& rng);
void Skirting(Canvas& c, int y, int width, Color color);
void CrownMoulding(Canvas& c, int width, Color color);

// A window with sky and curtains; returns the sill surface zone.
Zone Window(Canvas& c, RectI r, Color frame, Color curtain, Rng& rng);
// A floating shelf whose top is at `y`; returns the surface zone above it (object room `room`).
Zone Shelf(Canvas& c, int x, int y, int w, const Wood& wood, int room);
// An open bookcase (outer rect); returns one surface zone per compartment row. `books` adds
// painted book rows on some shelves.
std::vector<Zone> Bookcase(Canvas& c, RectI r, int rows, const Wood& wood, bool books, Rng& rng);
// A cabinet / sideboard with doors or drawers; returns the surface zone on its top.
Zone Cabinet(Canvas& c, RectI r, const Wood& wood, int doors, bool drawers, int room);
// A table seen from the front: top slab at r.y, legs to r.Bottom(); returns the top zone.
Zone Table(Canvas& c, RectI r, const Wood& wood, Color cloth, int room);
// A rug; returns a scatter zone inside it.
Zone Rug(Canvas& c, RectI r, Color base, Color accent, bool round, Rng& rng);
Zone Sofa(Canvas& c, RectI r, Color color, int room);
Zone Bed(Canvas& c, RectI r, Color frame, Color quilt, Color accent);
void Plant(Canvas& c, int x, int baseY, int size, Color pot, Rng& rng);
void Frame(Canvas& c, RectI r, const Wood& wood, Rng& rng);
void FloorLamp(Canvas& c, int x, int baseY, int h, Color shade);
void PendantLamp(Canvas& c, int x, int y, Color shade);
void WallClock(Canvas& c, int cx, int cy, int r, Color rim);
void Shadow(Canvas& c, float cx, float cy, float rx, float ry, uint8_t alpha);
void Cloud(Canvas& c, float cx, float cy, float s);

}  // namespace cg::parts
