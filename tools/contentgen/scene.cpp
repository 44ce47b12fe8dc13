/*
 * Paints a themed background onto a canvas and records in a Scene where objects may be placed on
 * it. DrawScene looks the theme up in a table and runs its painter, which works from back to
 * front, adding a zone for places that can hold objects and a blocker for areas the floor scatter
 * must avoid. Afterwards the picture and its rectangles may be mirrored together, and the zones
 * are cut to the canvas. All random choices come from the one Rng passed in, so adding, removing
 * or moving a draw changes everything picked after it. Furniture positions are largely fixed pixel
 * values that fit the recipe's default canvas of 2160 by 3840.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>

#include "scene_parts.h"

namespace cg {

using namespace parts;

namespace {

Paint S(Color c) {
  return Paint::Solid(c);
}
// Vertical gradient: both end points have x = 0, so the colour changes only with y. The y values
// are canvas positions, not offsets into the shape, so they have to move along with the shape they
// fill.
Paint V(float y0, Color a, float y1, Color b) {
  return Paint::Linear({0, y0}, a, {0, y1}, b);
}

// Takes exactly one number from the generator whatever the length of the list, so changing a
// colour leaves later picks alone. The list must not be empty, because Pick takes a remainder by
// its size. The copy is there because Pick works on a vector.
Color PickColor(Rng& rng, std::initializer_list<uint32_t> options) {
  std::vector<uint32_t> v(options);
  return Rgb(rng.Pick(v));
}

WallStyle PickWall(Rng& rng, std::initializer_list<WallStyle> options) {
  std::vector<WallStyle> v(options);
  return rng.Pick(v);
}

void Add(Scene& s, const Zone& z) {
  s.zones.push_back(z);
}
void Add(Scene& s, const std::vector<Zone>& zs) {
  s.zones.insert(s.zones.end(), zs.begin(), zs.end());
}

Zone FloorStrip(int x, int y, int w, int h, float density = 1.f) {
  return {Zone::kScatter, {x, y, w, h}, density};
}
// Takes a width and height, not a second corner. The rectangle is only recorded, nothing is
// painted, so it must be kept in step by hand with the furniture it covers.
void Block(Scene& s, int x, int y, int w, int h) {
  s.blockers.push_back({x, y, w, h});
}
// The whole visible floor as one scatter area (blockers keep objects off the furniture).
void WholeFloor(Canvas& c, Scene& s, int floorY, float density = 1.f) {
  // Leaves 40 px free at the left, right and bottom and 50 px below the wall. With floorY = 2100
  // on 2160 by 3840 the strip starts at (40, 2150) and is 2080 by 1650, ending at x = 2120 and y =
  // 3800.
  Add(s, FloorStrip(40, floorY + 50, c.width() - 80, c.height() - floorY - 90, density));
}

// Sets the pattern of the indoor themes: wall and floor first, then furniture over them, with
// zones added as pieces are painted and blockers for what stands in the way, and the whole floor
// last. Later shapes cover earlier ones, so moving a call can hide a piece.
void Living(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2100;
  Color wall = PickColor(rng, {0xF6E7C8, 0xE3EFE0, 0xF3DCDC, 0xDDE8F3, 0xEFE3F5});
  Wall(c, {0, 0, W, floorY},
       PickWall(rng, {WallStyle::kStripes, WallStyle::kDots, WallStyle::kDiamonds,
                      WallStyle::kPanels, WallStyle::kFlowers}),
       wall, Shade(wall, 0.85f), rng);
  CrownMoulding(c, W, Rgb(0xFFFFFF));
  Floor(c, {0, floorY, W, c.height() - floorY},
        rng.Chance(0.5f) ? FloorStyle::kPlanks : FloorStyle::kHerring,
        PickColor(rng, {0xC89B6A, 0xB5835A, 0xD8B185}), Rgb(0), rng);
  Skirting(c, floorY, W, Rgb(0xF5F0E6));
  Wood wood = WoodTone(rng);
  Add(s, Window(c, {200, 300, 720, 760}, Rgb(0xFFFFFF),
                PickColor(rng, {0xE07A5F, 0x81B29A, 0x6D98BA, 0xD4A5A5}), rng));
  Frame(c, {1140, 220, 380, 300}, wood, rng);
  WallClock(c, 1790, 380, 120, Shade(wood.mid, 0.9f));
  Add(s, Shelf(c, 1100, 760, 920, wood, 200));
  Add(s, Bookcase(c, {1180, 1000, 830, 1100}, 4, wood, true, rng));
  FloorLamp(c, 1050, floorY + 60, 900, Rgb(0xF4D58D));
  Add(s, Sofa(c, {80, 1500, 1000, 700}, PickColor(rng, {0x6D98BA, 0xC97C5D, 0x7A9E7E, 0x9B6B9E}),
              180));
  // The sofa reaches 100 px below floorY and would otherwise share that area with the floor strip.
  // The blocker goes 20 px further down, to 2220.
  Block(s, 80, 1500, 1000, 720);
  Block(s, 1180, 1000, 830, 1130);
  Block(s, 950, 1100, 200, 1080);
  // Painted before the table so that the table stands on it. The zone is kept in a variable
  // because its density is raised before it is added; its area also lies inside the floor strip.
  Zone rug =
      Rug(c, {180, 2560, 1800, 760}, PickColor(rng, {0xC0564B, 0x4F6D7A, 0x8E6C8A, 0xD9A441}),
          Rgb(0xF2E3C6), rng.Chance(0.4f), rng);
  Add(s, Table(c, {620, 2700, 920, 330}, wood, Color{0, 0, 0, 0}, 190));
  Block(s, 600, 2660, 960, 390);
  Plant(c, 120, 3420, 320, Rgb(0xC0704A), rng);
  // The plant contributes no zone, only this blocker. It is placed by hand around the pot position
  // given above, so moving the plant means moving this too.
  Block(s, 0, 2880, 320, 560);
  Plant(c, 2040, 2360, 280, Rgb(0x5A7D9A), rng);
  Block(s, 1860, 1900, 300, 480);
  rug.density = 1.2f;
  Add(s, rug);
  WholeFloor(c, s, floorY);
}

// The wall is painted in two bands that meet at y = 1250, patterned above and tiled below. The
// tiles run down to floorY behind the counter, so they show wherever the counter and fridge leave
// a gap.
void Kitchen(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), counterY = 1900, floorY = 2360;
  Color wall = PickColor(rng, {0xFFF4DC, 0xE8F4EA, 0xFDE2D2, 0xE4ECF7});
  Wall(c, {0, 0, W, 1250},
       PickWall(rng, {WallStyle::kDots, WallStyle::kStripes, WallStyle::kFlowers}), wall,
       Shade(wall, 0.86f), rng);
  Color tile = PickColor(rng, {0xFFFFFF, 0xDDEFF5, 0xF5EBDD});
  Wall(c, {0, 1250, W, floorY - 1250}, WallStyle::kTiles, tile,
       PickColor(rng, {0x5B9BD5, 0xE57373, 0x81C784, 0xFFB74D}), rng);
  CrownMoulding(c, W, Rgb(0xFFFFFF));
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kChecker, Rgb(0xF2EEE6),
        PickColor(rng, {0x3F4A5A, 0xB04A4A, 0x4A7A5A}), rng);
  Wood wood = WoodTone(rng);
  Color cab = PickColor(rng, {0x8FB9A8, 0xF2C57C, 0xA3C4F3, 0xE8A0A0, 0xFFFFFF});
  Wood cabWood = Tint(cab);
  // Fridge on the left, counter with stove and sink on the right.
  FillRoundRect(c, 70, 980, 520, floorY - 980, 30, S(Rgb(0xDCE3E8)));
  FillRoundRect(c, 90, 1000, 480, 560, 24, V(1000, Rgb(0xF7FAFC), 1560, Rgb(0xD8DFE4)));
  FillRoundRect(c, 90, 1580, 480, floorY - 1610, 24, V(1580, Rgb(0xF7FAFC), floorY, Rgb(0xD0D8DE)));
  FillRoundRect(c, 500, 1150, 24, 300, 12, S(Rgb(0x9AA5AE)));
  FillRoundRect(c, 500, 1650, 24, 300, 12, S(Rgb(0x9AA5AE)));
  Add(s, Zone{Zone::kSurface, {90, 780, 480, 170}, 0.6f});
  // The bookcase receives rng and the cabinet does not, so the two branches can leave the
  // generator at different points and the choices after them may differ.
  if (rng.Chance(0.5f)) {
    Add(s, Bookcase(c, {650, 150, 1350, 620}, 2, cabWood, false, rng));
  } else {
    Add(s, Cabinet(c, {650, 180, 1350, 480}, cabWood, 4, false, 0));
    // Removes whatever zone was added last, so it must directly follow the Cabinet call. An Add in
    // between would lose the wrong zone.
    s.zones.pop_back();  // the top of the wall cabinets is out of reach
  }
  Add(s, Shelf(c, 700, 1000, 1280, wood, 200));
  Add(s, Shelf(c, 700, 1420, 620, wood, 190));
  // Counter.
  Add(s, Cabinet(c, {630, counterY, 1470, floorY - counterY}, cabWood, 4, rng.Chance(0.5f), 210));
  FillRect(c, 1400, counterY - 34, 520, 20, S(Rgb(0x2F2F2F)));
  for (int bx : {1520, 1800}) StrokeEllipse(c, bx, counterY - 24, 90, 14, 8, S(Rgb(0x555555)));
  FillRoundRect(c, 1380, 1500, 560, 260, 20, V(1500, Rgb(0xB8C2CA), 1760, Rgb(0x8D98A2)));
  FillRect(c, 1640, 1760, 40, 130, S(Rgb(0x8D98A2)));
  // The height is written so that the bottom lands 20 px below the floor line: 960 + (2360 - 940)
  // = 2380. The counter's blocker below ends at the same height, so the two need the same
  // adjustment if floorY changes.
  Block(s, 60, 960, 560, floorY - 940);
  Block(s, 600, counterY - 40, 1520, floorY - counterY + 60);
  Add(s, Table(c, {400, 2920, 1360, 440}, wood,
               PickColor(rng, {0xE57373, 0x64B5F6, 0xFFF176, 0xFFFFFF}), 200));
  Block(s, 380, 2880, 1400, 500);
  WholeFloor(c, s, floorY);
}

// Layers run from the sky through hills, grass, wall, tree, pond and bench to the blanket. There
// is no floorY here: the lawn has its own scatter strip, and the fixed heights of these layers
// have to be kept in step with each other.
void Garden(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), H = c.height();
  FillRect(c, 0, 0, W, 1500, V(0, Rgb(0x6FB7F0), 1500, Rgb(0xDDF3FF)));
  FillEllipse(c, 1750, 320, 150, 150, S(Rgb(0xFFE27A)));
  for (int i = 0; i < 5; ++i)
    Cloud(c, rng.Range(100, 2000), rng.Range(150, 700), rng.Range(0.8f, 1.6f));
  // Only the tops of the hills stay visible, since the grass painted next covers everything from y
  // = 1400 down. This one rises to 1450 - 380 = 1070.
  FillEllipse(c, 500, 1450, 1000, 380, S(Rgb(0x9ACD7D)));
  FillEllipse(c, 1700, 1480, 900, 330, S(Rgb(0x86BF6C)));
  Color grass = PickColor(rng, {0x7CC26A, 0x6DB85C, 0x8BCB72});
  FillRect(c, 0, 1400, W, H - 1400, V(1400, Shade(grass, 0.92f), H, Shade(grass, 1.06f)));
  for (int y = 1450; y < H; y += 180)
    FillRect(c, 0, y, W, 80, S(WithAlpha(Shade(grass, 1.12f), 90)));
  // Low stone wall with a flat top.
  for (int x = -40, k = 0; x < W; x += 170, ++k) {
    // The second row is shifted by 80 px, about half the 170 px step, so the joints don't line up.
    // The shade cycles through 0.9, 1.0 and 1.1, one step ahead in the lower row.
    FillRoundRect(c, x, 1450, 165, 80, 18, S(Shade(Rgb(0xB9B1A4), 0.9f + 0.1f * (k % 3))));
    FillRoundRect(c, x + 80, 1530, 165, 80, 18,
                  S(Shade(Rgb(0xA9A194), 0.9f + 0.1f * ((k + 1) % 3))));
  }
  FillRect(c, 0, 1420, W, 40, V(1420, Rgb(0xD7CFC2), 1460, Rgb(0xB8AFA2)));
  // Ends at 1250 + 170 = 1420, exactly the upper edge of the flat wall top, so that edge and this
  // zone must move together.
  Add(s, Zone{Zone::kSurface, {40, 1250, W - 80, 170}, 0.8f});
  // Tree.
  FillRect(c, 1760, 700, 130, 1000,
           Paint::Linear({1760, 0}, Rgb(0x8B5A2B), {1890, 0}, Rgb(0x5E3A1A)));
  for (int i = 0; i < 9; ++i)
    FillEllipse(c, 1820 + rng.Range(-330, 330), 560 + rng.Range(-240, 200), rng.Range(170, 260),
                rng.Range(150, 220), S(Shade(Rgb(0x3F8F3F), rng.Range(0.85f, 1.15f))));
  Shadow(c, 1830, 1720, 380, 60, 70);
  // Pond.
  FillEllipse(c, 700, 2200, 520, 230, S(Rgb(0x9C8F7A)));
  FillEllipse(c, 700, 2190, 490, 205, V(2000, Rgb(0x5DADE2), 2400, Rgb(0x2E86C1)));
  for (int k = 0; k < 3; ++k)
    StrokeEllipse(c, 600 + k * 120, 2170 + k * 30, 60, 18, 5, S(Color{255, 255, 255, 90}));
  Add(s, Zone{Zone::kScatter, {330, 2080, 740, 200}, 0.35f});
  // Bench.
  Wood wood = WoodTone(rng);
  Add(s, Table(c, {1250, 2050, 780, 300}, wood, Color{0, 0, 0, 0}, 190));
  Block(s, 1230, 2010, 820, 360);
  // The box around the pond's rim: 700 - 520 = 180 to 1220 across, and down to 2200 + 230 = 2430.
  Block(s, 180, 1960, 1040, 470);
  // Covers only the foot of the trunk. The lawn strip starts at 1660, well below the middle of the
  // foliage, so the crown needs no blocker.
  Block(s, 1740, 1400, 170, 330);
  // Picnic blanket.
  Color cloth = PickColor(rng, {0xE74C3C, 0x3498DB, 0xF1C40F, 0x9B59B6});
  // A translucent dark copy of the blanket, about 20 px lower, painted first so that it shows as a
  // shadow along the lower edge.
  FillPolygon(c, {{560, 2720}, {1940, 2680}, {2040, 3300}, {420, 3330}}, S(Color{0, 0, 0, 40}));
  c.SetClip({0, 0, W, H});
  FillPolygon(c, {{560, 2700}, {1940, 2660}, {2030, 3280}, {430, 3310}}, S(Rgb(0xFFFFFF)));
  // Stripes from the upper to the lower edge. t0 and t1 are fractions along both edges, so the
  // stripes follow the slanted cloth instead of staying upright. Each fills half of an eighth: k =
  // 4 covers 0.5 to 0.5625, or x = 1250 to about 1336 at the top.
  for (int k = 0; k < 8; ++k) {
    float t0 = k / 8.f, t1 = (k + 0.5f) / 8.f;
    FillPolygon(c,
                {{560 + 1380 * t0, 2700 - 40 * t0},
                 {560 + 1380 * t1, 2700 - 40 * t1},
                 {430 + 1600 * t1, 3310 - 30 * t1},
                 {430 + 1600 * t0, 3310 - 30 * t0}},
                S(WithAlpha(cloth, 150)));
  }
  // The same method between the left and right edges. The colour is translucent, so where both
  // sets of stripes cross it builds up and the cloth looks chequered.
  for (int k = 0; k < 6; ++k) {
    float t0 = k / 6.f, t1 = (k + 0.5f) / 6.f;
    FillPolygon(c,
                {{560 - 130 * t0, 2700 + 610 * t0},
                 {1940 + 90 * t0, 2660 + 620 * t0},
                 {1940 + 90 * t1, 2660 + 620 * t1},
                 {560 - 130 * t1, 2700 + 610 * t1}},
                S(WithAlpha(cloth, 150)));
  }
  // An upright rectangle that fits inside the slanted cloth: the left edge never lies right of 560
  // and the right edge never left of 1940, while this spans 620 to 1920. Changing the corners of
  // the cloth means checking this again.
  Add(s, Zone{Zone::kScatter, {620, 2780, 1300, 440}, 1.2f});
  // Flower dots and stepping stones.
  for (int i = 0; i < 60; ++i) {
    float x = rng.Range(40, W - 40), y = rng.Range(2450, H - 40);
    // Positions on or near the blanket are dropped, not tried again, so fewer than 60 flowers may
    // appear. The test comes before the colour pick, so a dropped flower uses two random numbers
    // and a painted one three.
    if (y > 2620 && y < 3360 && x > 380 && x < 2060) continue;
    Color f = PickColor(rng, {0xFFFFFF, 0xFFD54F, 0xF48FB1, 0xCE93D8});
    // Five petals on a circle of radius 12, spaced 1.2566 radians apart, a fifth of a full turn.
    // The centre is painted last to cover where they meet.
    for (int k = 0; k < 5; ++k)
      FillEllipse(c, x + 12 * std::cos(k * 1.2566f), y + 12 * std::sin(k * 1.2566f), 9, 9, S(f));
    FillEllipse(c, x, y, 6, 6, S(Rgb(0xF9A825)));
  }
  for (int i = 0; i < 7; ++i)
    FillEllipse(c, 250 + i * 40, 2500 + i * 180, 90, 45, S(Rgb(0xC9C2B8)));
  // Starts 50 px below the lowest stones of the wall, which end at 1610, and stops 40 px above the
  // bottom edge: 1660 + H - 1700 = H - 40.
  Add(s, FloorStrip(40, 1660, W - 80, H - 1700, 0.9f));
}

void Shop(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2250;
  Color wall = PickColor(rng, {0xFFF1D6, 0xE9F5F0, 0xF7E6EF});
  Wall(c, {0, 0, W, floorY}, WallStyle::kStripes, wall, Shade(wall, 0.9f), rng);
  Color awning = PickColor(rng, {0xE74C3C, 0x27AE60, 0x2980B9, 0xF39C12});
  // Strips and their rounded ends take turns between the awning colour and white. At 180 px each,
  // twelve strips fill a width of 2160.
  for (int x = 0, k = 0; x < W; x += 180, ++k) {
    FillRect(c, x, 0, 180, 220, S(k % 2 ? Rgb(0xFFFFFF) : awning));
    FillEllipse(c, x + 90, 220, 90, 40, S(k % 2 ? Rgb(0xFFFFFF) : awning));
  }
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kTiles, Rgb(0xE9E4DA), Rgb(0), rng);
  Skirting(c, floorY, W, Rgb(0x9E9E9E));
  // WoodTone runs only when the first option is chosen, so this choice can also shift the random
  // picks that follow.
  Wood wood = rng.Chance(0.5f) ? WoodTone(rng) : Tint(Rgb(0xD5D8DC));
  Add(s, Bookcase(c, {90, 380, 960, floorY - 380}, 5, wood, false, rng));
  Add(s, Bookcase(c, {1110, 380, 960, floorY - 380}, 5, wood, false, rng));
  // One blocker spans both bookcases and the 60 px gap between them, and ends 30 px below the
  // floor line.
  Block(s, 70, 360, 2020, floorY - 330);
  // Counter with a cash register.
  Wood counter = Tint(PickColor(rng, {0x8E6E53, 0x5D6D7E, 0xA0522D}));
  Add(s, Cabinet(c, {220, 2750, 1720, 520}, counter, 5, false, 210));
  FillRoundRect(c, 1560, 2540, 330, 170, 20, V(2540, Rgb(0x7F8C8D), 2710, Rgb(0x4D5656)));
  FillRect(c, 1600, 2580, 250, 60, S(Rgb(0xA9DFBF)));
  // Changes the zone added by the counter just above, so no other Add may come between. From the
  // counter's left edge at 220 a width of 1300 reaches 1520, short of the register at 1560.
  s.zones.back().rect.w = 1300;  // keep objects off the register
  Block(s, 190, 2700, 1780, 600);
  WholeFloor(c, s, floorY, 0.9f);
}

void Bedroom(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2150;
  Color wall = PickColor(rng, {0xE8E0F5, 0xDDEEF8, 0xFBE4E4, 0xE6F2E2});
  Wall(c, {0, 0, W, floorY},
       PickWall(rng, {WallStyle::kFlowers, WallStyle::kStripes, WallStyle::kDots}), wall,
       Shade(wall, 0.85f), rng);
  CrownMoulding(c, W, Rgb(0xFFFFFF));
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kPlanks,
        PickColor(rng, {0xD2A679, 0xBF9468, 0xE0BE92}), Rgb(0), rng);
  Skirting(c, floorY, W, Rgb(0xFFFFFF));
  Wood wood = WoodTone(rng);
  Add(s, Window(c, {220, 280, 700, 680}, Rgb(0xFFFFFF),
                PickColor(rng, {0xB39DDB, 0x80CBC4, 0xF8BBD0}), rng));
  Frame(c, {1080, 300, 300, 380}, wood, rng);
  Add(s, Shelf(c, 160, 1380, 1150, wood, 200));
  // The extra 20 px put the foot of the cabinet at floorY + 20, in front of the skirting painted
  // earlier, so it stands on the floor and not on the wall line.
  Add(s, Cabinet(c, {1470, 560, 580, floorY - 560 + 20}, wood, 2, false, 220));
  Add(s, Bed(c, {120, 1880, 1320, 760}, Shade(wood.mid, 0.95f),
             PickColor(rng, {0x5C6BC0, 0xEF9A9A, 0x80CBC4, 0xFFCC80}), Rgb(0xFFFFFF)));
  Add(s, Cabinet(c, {1560, 2380, 440, 330}, wood, 1, true, 200));
  Block(s, 100, 1600, 1360, 1060);
  Block(s, 1450, 540, 620, floorY - 500);
  Block(s, 1530, 2330, 500, 400);
  Zone rug = Rug(c, {260, 2960, 1640, 560}, PickColor(rng, {0xF8BBD0, 0xB3E5FC, 0xFFE0B2}),
                 Rgb(0xFFFFFF), true, rng);
  rug.density = 1.2f;
  Add(s, rug);
  WholeFloor(c, s, floorY);
}

void Cafe(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2300;
  Wall(c, {0, 0, W, floorY}, WallStyle::kBricks, Rgb(0xE8D9C5),
       PickColor(rng, {0xC0765A, 0xB5654A, 0xA7705A}), rng);
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kChecker, Rgb(0xF3EFE8), Rgb(0x7A5C48),
        rng);
  Skirting(c, floorY, W, Rgb(0x5D4037));
  Wood wood = WoodTone(rng);
  // Chalk menu board.
  FillRoundRect(c, 180, 220, 820, 560, 16, S(wood.dark));
  FillRect(c, 210, 250, 760, 500, S(Rgb(0x2F3B35)));
  // Uneven line lengths without using the generator: the remainder gives widths of 300, 397, 494
  // and so on, and wraps at k = 4 to 388. The menu therefore looks the same in every cafe.
  for (int k = 0; k < 6; ++k)
    FillRect(c, 260, 310 + k * 72, 300 + (k * 97) % 300, 12, S(Color{255, 255, 255, 150}));
  for (int k = 0; k < 6; ++k) FillRect(c, 800, 310 + k * 72, 110, 12, S(Color{255, 240, 180, 160}));
  // The colour is picked inside the loop, so the two lamps can differ.
  for (int x : {1300, 1800}) PendantLamp(c, x, 260, PickColor(rng, {0x2E7D32, 0xF9A825, 0x37474F}));
  Add(s, Shelf(c, 1120, 760, 940, wood, 190));
  Add(s, Shelf(c, 140, 1130, 1900, wood, 190));
  Add(s, Shelf(c, 140, 1480, 1900, wood, 190));
  // Counter.
  Wood counter = Tint(PickColor(rng, {0x6D4C41, 0x8D6E63, 0x455A64}));
  Add(s, Cabinet(c, {120, 1850, 1920, floorY - 1850}, counter, 6, false, 210));
  Block(s, 100, 1800, 1960, floorY - 1780);
  // Each pass handles a table with its two chairs under a single blocker. The chairs span tx - 60
  // to tx + 780, and the blocker adds 10 px on either side.
  for (int tx : {200, 1240}) {
    Block(s, tx - 70, 2600, 860, 680);
    // Chairs come before their table so that the table top, from y = 2830, hides the lower part of
    // their legs, which run from 2680 to 3000.
    for (int cx : {tx - 60, tx + 620}) {
      FillRoundRect(c, cx, 2620, 160, 60, 20, S(Shade(wood.mid, 0.9f)));
      FillRect(c, cx + 20, 2680, 20, 320, S(wood.dark));
      FillRect(c, cx + 120, 2680, 20, 320, S(wood.dark));
      FillRect(c, cx, 2820, 160, 40, S(wood.mid));
    }
    Add(s,
        Table(c, {tx, 2830, 720, 420}, wood, PickColor(rng, {0xFFFFFF, 0xF5E6CC, 0xE3F2FD}), 190));
  }
  Plant(c, 1080, 3360, 320, Rgb(0xA1887F), rng);
  Block(s, 900, 2820, 360, 560);  // the plant's leaves reach high
  WholeFloor(c, s, floorY);
}

void Library(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2250;
  Color wall = PickColor(rng, {0xE9DFC9, 0xDCE3D3, 0xE6D5D0});
  Wall(c, {0, 0, W, floorY}, WallStyle::kPanels, wall,
       PickColor(rng, {0x7B5E45, 0x5D4A3A, 0x6B4E3D}), rng);
  CrownMoulding(c, W, Rgb(0xF1E7D5));
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kHerring,
        PickColor(rng, {0xA57B52, 0x946B45, 0xB98D61}), Rgb(0), rng);
  Skirting(c, floorY, W, Rgb(0x5D4A3A));
  Wood wood = WoodTone(rng);
  Add(s, Bookcase(c, {70, 300, 640, floorY - 300}, 6, wood, true, rng));
  Add(s, Bookcase(c, {1450, 300, 640, floorY - 300}, 6, wood, true, rng));
  // A round window between the shelves, a shelf and a desk below it.
  FillEllipse(c, 1080, 620, 300, 300, S(Rgb(0xFFFFFF)));
  FillEllipse(c, 1080, 620, 270, 270, V(350, Rgb(0x90CAF9), 890, Rgb(0xE3F2FD)));
  // The bars are centred on the glass: 1068 + 12 = 1080 across and 608 + 12 = 620 down. Their
  // length of 540 is the diameter of the glass, so a change of radius has to be repeated here.
  FillRect(c, 1068, 350, 24, 540, S(Rgb(0xFFFFFF)));
  FillRect(c, 810, 608, 540, 24, S(Rgb(0xFFFFFF)));
  Add(s, Shelf(c, 800, 1180, 560, wood, 190));
  Add(s, Cabinet(c, {790, 1700, 580, floorY - 1700}, wood, 1, true, 210));
  Block(s, 60, 280, 660, floorY - 250);
  Block(s, 1440, 280, 660, floorY - 250);
  Block(s, 770, 1680, 620, floorY - 1650);
  Zone rug = Rug(c, {200, 2620, 1760, 820}, PickColor(rng, {0x7B1F1F, 0x1F4E5F, 0x4E342E}),
                 Rgb(0xD7B56D), false, rng);
  Add(s, Table(c, {520, 2800, 1120, 380}, wood, Color{0, 0, 0, 0}, 200));
  Block(s, 500, 2760, 1160, 440);
  FloorLamp(c, 1960, 3560, 700, Rgb(0x2E7D32));
  // Keeps the tall lamp free. The box cuts into the right end of the rug, which reaches x = 1960,
  // as well as the open floor beside it.
  Block(s, 1800, 2640, 330, 950);
  rug.density = 1.2f;
  Add(s, rug);
  WholeFloor(c, s, floorY);
}

void Toyroom(Canvas& c, Rng& rng, Scene& s) {
  const int W = c.width(), floorY = 2150;
  Color wall = PickColor(rng, {0xFFF3C4, 0xD7F0FA, 0xFDE0EC, 0xE2F5DA});
  Wall(c, {0, 0, W, floorY},
       PickWall(rng, {WallStyle::kDots, WallStyle::kStripes, WallStyle::kDiamonds}), wall,
       PickColor(rng, {0xF48FB1, 0x81D4FA, 0xFFD54F, 0xA5D6A7}), rng);
  // Bunting.
  for (int x = 0, k = 0; x < W; x += 150, ++k) {
    // The colours repeat after five flags, so the remainder below must match the length of this
    // list.
    static const uint32_t flags[] = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};
    FillPolygon(c, {{float(x), 120}, {float(x + 150), 120}, {float(x + 75), 300}},
                S(Rgb(flags[k % 5])));
  }
  // Painted after the flags so that the cord, from y = 110 to 124, covers their top edges at 120.
  FillRect(c, 0, 110, W, 14, S(Rgb(0x795548)));
  Floor(c, {0, floorY, W, c.height() - floorY}, FloorStyle::kCarpet,
        PickColor(rng, {0x90CAF9, 0xA5D6A7, 0xFFCC80}), Rgb(0xFFFFFF), rng);
  Skirting(c, floorY, W, Rgb(0xFFFFFF));
  Wood wood = Tint(PickColor(rng, {0xFFB74D, 0x4FC3F7, 0xAED581, 0xF06292}));
  Add(s,
      Window(c, {1250, 420, 620, 520}, Rgb(0xFFFFFF), PickColor(rng, {0xFFCC80, 0x80DEEA}), rng));
  Add(s, Shelf(c, 140, 620, 900, wood, 200));
  Add(s, Bookcase(c, {120, 1000, 940, floorY - 1000}, 3, wood, false, rng));
  Wood chest = Tint(PickColor(rng, {0xE57373, 0x64B5F6, 0x81C784}));
  Add(s, Cabinet(c, {1200, 1660, 820, floorY - 1660 + 20}, chest, 2, false, 220));
  Add(s, Shelf(c, 1180, 1300, 860, wood, 190));
  Block(s, 100, 980, 980, floorY - 950);
  // Starts 60 px above the chest and ends at 1600 + floorY - 1560 = floorY + 40, which is 20 px
  // below the chest's foot.
  Block(s, 1170, 1600, 880, floorY - 1560);
  Zone rug = Rug(c, {160, 2540, 1840, 900}, PickColor(rng, {0xFFF59D, 0xF8BBD0, 0xC5E1A5}),
                 PickColor(rng, {0xFF8A65, 0x4DB6AC, 0x9575CD}), true, rng);
  Add(s, Table(c, {1300, 3180, 640, 300}, wood, Color{0, 0, 0, 0}, 180));
  Block(s, 1280, 3140, 680, 360);
  rug.density = 1.2f;
  Add(s, rug);
  WholeFloor(c, s, floorY);
}

// Ties a theme name to the painter that fills both the canvas and the Scene.
struct ThemeDef {
  const char* name;
  void (*draw)(Canvas&, Rng&, Scene&);
};
// Name check and drawing both read this table, so a new theme needs just its painter and one row
// here. Names are compared exactly, including case, with those in the level recipe.
const ThemeDef kThemes[] = {{"living", Living},   {"kitchen", Kitchen}, {"garden", Garden},
                            {"shop", Shop},       {"bedroom", Bedroom}, {"cafe", Cafe},
                            {"library", Library}, {"toyroom", Toyroom}};

// Flips the picture in place by swapping 4-byte pixels from both ends of each row towards the
// middle; with an odd width the centre column stays put. Zones and blockers must flip with the
// pixels, or objects would be placed by the old layout.
void MirrorScene(Canvas& c, Scene& s) {
  for (int y = 0; y < c.height(); ++y) {
    uint8_t* row = c.Row(y);
    for (int a = 0, b = c.width() - 1; a < b; ++a, --b)
      std::swap_ranges(row + a * 4, row + a * 4 + 4, row + b * 4);
  }
  // The old right edge decides the new left edge. On a width of 2160, a rectangle from 80 to 1080
  // moves to 2160 - 1080 = 1080 and keeps its width, so it now ends at 2080.
  for (Zone& z : s.zones) z.rect.x = c.width() - z.rect.Right();
  for (RectI& b : s.blockers) b.x = c.width() - b.Right();
}

}  // namespace

bool IsKnownTheme(const std::string& theme) {
  for (const auto& t : kThemes)
    if (theme == t.name) return true;
  return false;
}

// An unknown theme is not reported: it leaves a white canvas and a Scene without zones or
// blockers. Names should pass IsKnownTheme first, as the recipe loader makes sure.
Scene DrawScene(Canvas& c, const std::string& theme, Rng& rng) {
  Scene s;
  c.Clear(Rgb(0xFFFFFF));
  for (const auto& t : kThemes) {
    if (theme == t.name) {
      t.draw(c, rng, s);
      break;
    }
  }
  // Doubles the number of layouts without new painters. It has to wait until the painter is done,
  // since mirroring touches only what is already on the canvas and in the lists.
  if (rng.Chance(0.5f)) MirrorScene(c, s);
  // Painters use fixed coordinates that can reach past a smaller canvas, so zones are cut to its
  // bounds. Blockers stay uncut.
  for (Zone& z : s.zones) z.rect = z.rect.Intersect({0, 0, c.width(), c.height()});
  return s;
}

}  // namespace cg
