/*
 * Paints walls, floors, trim, furniture and ornaments straight onto the shared canvas, so later
 * calls cover earlier ones and a theme has to work from back to front. Pieces that can hold
 * objects also return a Zone in canvas pixels, built from the same offsets as the drawing, so
 * moving a painted top means moving its zone too. The canvas clip is shared state: a painter that
 * sets it resets it before returning. The random stream is shared as well, and how much of it is
 * used depends on style and branch, so one extra draw changes whatever is drawn next.
 */
#include "scene_parts.h"

#include <algorithm>
#include <cmath>

namespace cg::parts {

namespace {
Paint S(Color c) {
  return Paint::Solid(c);
}
// Both gradient ends share x = 0, so the colour varies with y alone. y0 and y1 are canvas
// positions, not offsets, which is why callers pass the edges of the shape being filled.
Paint V(float y0, Color a, float y1, Color b) {
  return Paint::Linear({0, y0}, a, {0, y1}, b);
}
Paint H(float x0, Color a, float x1, Color b) {
  return Paint::Linear({x0, 0}, a, {x1, 0}, b);
}
}  // namespace

Wood Tint(Color base) {
  return {Shade(base, 1.18f), base, Shade(base, 0.7f)};
}

Wood WoodTone(Rng& rng) {
  static const uint32_t tones[] = {0xB07A4A, 0x9C6B3F, 0xC8955E, 0x8A5A36, 0xD9B48A, 0x7B4F2E};
  // The upper bound is the last index of the table and has to move with its length.
  return Tint(Rgb(tones[rng.Int(0, 5)]));
}

// The clip lets patterns start before the rectangle and run past its far edges, so motifs are cut
// at the border instead of stopping short of it. The random stream sets only the pattern pitch or
// panel width; bricks take nothing from it.
void Wall(Canvas& c, RectI r, WallStyle style, Color base, Color accent, Rng& rng) {
  c.SetClip(r);
  FillRect(c, r.x, r.y, r.w, r.h, V(r.y, Shade(base, 1.06f), r.Bottom(), Shade(base, 0.93f)));
  switch (style) {
    case WallStyle::kStripes: {
      int w = rng.Int(70, 120);
      for (int x = r.x; x < r.Right(); x += w * 2)
        FillRect(c, x, r.y, w, r.h, S(WithAlpha(accent, 70)));
      // Centres a thin line in each gap between the broad stripes. With w = 100 the stripes cover
      // 0-100 and 200-300, and the line covers 147-153.
      for (int x = r.x + w; x < r.Right(); x += w * 2)
        FillRect(c, x + w / 2 - 3, r.y, 6, r.h, S(WithAlpha(accent, 90)));
      break;
    }
    case WallStyle::kDots: {
      int step = rng.Int(110, 150);
      // Odd rows shift by half a step. The x loop runs one step past the right edge so that a dot
      // centred just outside still shows its left part.
      for (int y = r.y + step / 2, row = 0; y < r.Bottom(); y += step, ++row)
        for (int x = r.x + (row % 2) * step / 2; x < r.Right() + step; x += step)
          FillEllipse(c, x, y, 14, 14, S(WithAlpha(accent, 110)));
      break;
    }
    case WallStyle::kDiamonds: {
      int s = rng.Int(120, 170);
      for (int y = r.y, row = 0; y < r.Bottom() + s; y += s, ++row)
        for (int x = r.x + (row % 2) * s / 2; x < r.Right() + s; x += s) {
          // Taller than wide: with s = 120 the points lie 30 above and below the centre and 20 to
          // each side.
          FillPolygon(c,
                      {{float(x), float(y - s / 4)},
                       {float(x + s / 6), float(y)},
                       {float(x), float(y + s / 4)},
                       {float(x - s / 6), float(y)}},
                      S(WithAlpha(accent, 100)));
        }
      break;
    }
    case WallStyle::kTiles: {
      int s = rng.Int(90, 130);
      for (int y = r.y; y < r.Bottom(); y += s)
        for (int x = r.x; x < r.Right(); x += s) {
          FillRect(c, x + 3, y + 3, s - 6, s - 6,
                   V(y, Shade(base, 1.1f), y + s, Shade(base, 0.97f)));
          // Scatters accent tiles without random draws. Counting from column 0 and row 0, row 0
          // colours columns 0 and 11, while row 1 colours column 9 (63 + 3 = 66), so the accents
          // do not stack in a column. The indices come from canvas coordinates, so moving the
          // rectangle changes the pattern.
          if (((x / s) * 7 + (y / s) * 3) % 11 == 0)
            FillRect(c, x + 3, y + 3, s - 6, s - 6, S(WithAlpha(accent, 140)));
        }
      // The joints go on after the tiles and straddle each tile boundary, 3 pixels to either side,
      // which exactly fills the inset left around every tile.
      for (int y = r.y; y < r.Bottom(); y += s)
        FillRect(c, r.x, y - 3, r.w, 6, S(Shade(base, 0.82f)));
      for (int x = r.x; x < r.Right(); x += s)
        FillRect(c, x - 3, r.y, 6, r.h, S(Shade(base, 0.82f)));
      break;
    }
    case WallStyle::kBricks: {
      int bh = 70, bw = 180;
      // Odd rows begin half a brick (90 pixels) left of the wall for the running bond. The base
      // gradient stays visible in the 10 pixel gaps and serves as mortar, while the bricks take
      // the accent colour.
      for (int y = r.y, row = 0; y < r.Bottom(); y += bh, ++row)
        for (int x = r.x - (row % 2) * bw / 2; x < r.Right(); x += bw) {
          float f = 0.9f + 0.14f * float((x * 13 + y * 7) % 5) / 4.f;
          FillRoundRect(c, x + 5, y + 5, bw - 10, bh - 10, 6, S(Shade(accent, f)));
        }
      break;
    }
    case WallStyle::kPanels: {
      int pw = rng.Int(300, 380);
      int top = r.y + r.h * 55 / 100;
      FillRect(c, r.x, top, r.w, r.Bottom() - top, S(Shade(accent, 1.0f)));
      FillRect(c, r.x, top - 24, r.w, 24, S(Shade(accent, 0.8f)));
      // The condition keeps the right side of a frame more than 40 pixels inside the wall, so a
      // panel that would not fit is left out. With pw = 300 the frames are 220 wide and 80 apart.
      for (int x = r.x + 40; x + pw - 40 < r.Right(); x += pw) {
        StrokeRoundRect(c, x, top + 50, pw - 80, r.Bottom() - top - 110, 12, 10,
                        S(Shade(accent, 0.82f)));
        StrokeRoundRect(c, x + 6, top + 56, pw - 92, r.Bottom() - top - 122, 10, 4,
                        S(Shade(accent, 1.15f)));
      }
      break;
    }
    case WallStyle::kFlowers: {
      int step = rng.Int(160, 210);
      for (int y = r.y + step / 2, row = 0; y < r.Bottom(); y += step, ++row)
        for (int x = r.x + (row % 2) * step / 2; x < r.Right() + step; x += step) {
          for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a full turn in radians, which spaces the five petals 72 degrees
            // apart. The centre disc is drawn last to cover the small hole where they meet.
            float a = k * 1.2566f;
            FillEllipse(c, x + 18 * std::cos(a), y + 18 * std::sin(a), 13, 13,
                        S(WithAlpha(accent, 120)));
          }
          FillEllipse(c, x, y, 9, 9, S(WithAlpha(Shade(accent, 0.7f), 150)));
        }
      break;
    }
  }
  c.ResetClip();
}

// The base fill is darker at the back and lighter towards the viewer, and it shows through the
// gaps between boards or tiles as joints. No style draws from rng, so a floor depends only on its
// other arguments and leaves the random stream where it was.
void Floor(Canvas& c, RectI r, FloorStyle style, Color base, Color accent, Rng& rng) {
  c.SetClip(r);
  FillRect(c, r.x, r.y, r.w, r.h, V(r.y, Shade(base, 0.86f), r.Bottom(), Shade(base, 1.05f)));
  switch (style) {
    case FloorStyle::kPlanks: {
      // Boards get taller towards the viewer for a little depth.
      float y = r.y, h = 70;
      int row = 0;
      while (y < r.Bottom()) {
        float bw = 520 + (row % 3) * 60;
        // Staggers the board ends from row to row. The remainder keeps the shift below one board,
        // so the first board still covers the left edge: row 1 starts 211 pixels to the left, row
        // 3 starts 633 - 520 = 113.
        float off = std::fmod(row * 211.f, bw);
        for (float x = r.x - off; x < r.Right(); x += bw) {
          float f = 0.92f + 0.12f * float((int(x) / 7 + row * 5) % 4) / 3.f;
          FillRect(c, x + 3, y + 3, bw - 6, h - 5,
                   V(y, Shade(base, f * 1.04f), y + h, Shade(base, f * 0.95f)));
          FillRect(c, x + 40, y + h * 0.45f, bw * 0.5f, 3, S(WithAlpha(Shade(base, 0.75f), 70)));
        }
        y += h;
        h *= 1.045f;
        ++row;
      }
      break;
    }
    case FloorStyle::kChecker:
    case FloorStyle::kTiles: {
      bool checker = style == FloorStyle::kChecker;
      float y = r.y, h = 110;
      int row = 0;
      while (y < r.Bottom()) {
        // Tile width follows the row height, so both grow by 5% per row: 110 high and 126.5 wide,
        // then 115.5 and about 132.8. Plain tiles also shift odd rows by half a tile; the checker
        // keeps its rows unshifted because its pattern comes from column plus row parity.
        float w = h * 1.15f;
        for (float x = r.x - (row % 2) * (checker ? 0 : w / 2); x < r.Right(); x += w) {
          int col = int((x - r.x) / w);
          Color t = checker ? (((col + row) % 2) ? Mix(base, accent, 0.45f) : base) : base;
          FillRect(c, x + 3, y + 3, w - 6, h - 6, V(y, Shade(t, 1.05f), y + h, Shade(t, 0.96f)));
        }
        y += h;
        h *= 1.05f;
        ++row;
      }
      break;
    }
    case FloorStyle::kCarpet: {
      for (int y = r.y; y < r.Bottom(); y += 36)
        FillRect(c, r.x, y, r.w, 14, S(WithAlpha(accent, 35)));
      break;
    }
    case FloorStyle::kHerring: {
      int s = 90;
      // Each chevron reaches one and a half steps below its starting y, so the rows begin above
      // the floor and the columns left of it; otherwise the top and left edges would show bare
      // base colour.
      for (int y = r.y - s * 2, row = 0; y < r.Bottom(); y += s, ++row)
        for (int x = r.x - s * 4; x < r.Right() + s; x += s * 2) {
          float f = 0.9f + 0.15f * float((x / s + row * 3) % 4) / 3.f;
          Color t = Shade(base, f);
          FillPolygon(c,
                      {{float(x), float(y)},
                       {float(x + s), float(y + s)},
                       {float(x + s), float(y + s + s / 2)},
                       {float(x), float(y + s / 2)}},
                      S(t));
          // The mirrored arm is slightly darker, which makes the fold between the two halves
          // readable.
          FillPolygon(c,
                      {{float(x + s), float(y + s)},
                       {float(x + 2 * s), float(y)},
                       {float(x + 2 * s), float(y + s / 2)},
                       {float(x + s), float(y + s + s / 2)}},
                      S(Shade(t, 0.93f)));
        }
      (void)accent;
      break;
    }
  }
  (void)rng;
  c.ResetClip();
}

// y is the line where wall meets floor. The board rises above it and a fading shadow falls 30
// pixels below, so this has to come after both the wall and the floor or they would paint over it.
void Skirting(Canvas& c, int y, int width, Color color) {
  FillRect(c, 0, y - 60, width, 60, V(y - 60, Shade(color, 1.1f), y, Shade(color, 0.85f)));
  FillRect(c, 0, y - 64, width, 8, S(Shade(color, 1.2f)));
  FillRect(c, 0, y, width, 30, V(y, Color{0, 0, 0, 70}, y + 30, Color{0, 0, 0, 0}));
}

void CrownMoulding(Canvas& c, int width, Color color) {
  FillRect(c, 0, 0, width, 56, V(0, Shade(color, 1.1f), 56, Shade(color, 0.86f)));
  FillRect(c, 0, 56, width, 12, S(Shade(color, 0.75f)));
  // The shadow lands on the wall below the moulding, so the wall has to be painted first.
  FillRect(c, 0, 68, width, 24, V(68, Color{0, 0, 0, 50}, 92, Color{0, 0, 0, 0}));
}

// r is the glass only. Casing, curtains, rail and sill reach well outside it, up to 120 pixels at
// the sides, so leave that margin when placing the window.
Zone Window(Canvas& c, RectI r, Color frame, Color curtain, Rng& rng) {
  FillRoundRect(c, r.x - 24, r.y - 24, r.w + 48, r.h + 48, 16, S(Shade(frame, 0.85f)));
  FillRect(c, r.x, r.y, r.w, r.h, V(r.y, Rgb(0x7EC8F0), r.Bottom(), Rgb(0xD8F1FF)));
  c.SetClip(r);
  FillEllipse(c, r.x + r.w * 0.75f, r.y + r.h * 0.25f, 70, 70, S(Rgb(0xFFF3B0)));
  for (int i = 0; i < 3; ++i)
    Cloud(c, r.x + rng.Range(0.1f, 0.9f) * r.w, r.y + rng.Range(0.15f, 0.5f) * r.h,
          rng.Range(0.6f, 1.0f));
  // The hills are ellipses centred below the glass, with the clip hiding the rest. For r.h = 400
  // this one is centred 60 under the edge with a vertical radius of 140, so 80 pixels of it show.
  FillEllipse(c, r.x + r.w * 0.3f, r.Bottom() + r.h * 0.15f, r.w * 0.7f, r.h * 0.35f,
              S(Rgb(0x8CCB6A)));
  FillEllipse(c, r.x + r.w * 0.85f, r.Bottom() + r.h * 0.2f, r.w * 0.6f, r.h * 0.3f,
              S(Rgb(0x6FB255)));
  c.ResetClip();
  FillRect(c, r.x + r.w / 2 - 12, r.y, 24, r.h, S(frame));
  FillRect(c, r.x, r.y + r.h / 2 - 12, r.w, 24, S(frame));
  StrokeRect(c, r.x, r.y, r.w, r.h, 14, S(frame));
  // Curtains hang from a rail and bunch at both sides.
  FillRect(c, r.x - 110, r.y - 70, r.w + 220, 22, S(Shade(frame, 0.6f)));
  for (int side = 0; side < 2; ++side) {
    // Each curtain is 180 wide and overlaps the glass by 60. It is split into four folds of 45,
    // each with its own light-to-dark gradient.
    float x0 = side ? r.Right() - 60 : r.x - 120, w = 180;
    for (int k = 0; k < 4; ++k) {
      float fx = x0 + k * w / 4;
      // The extra 2 pixels run under the next fold so that no seam shows between them.
      FillRect(c, fx, r.y - 50, w / 4 + 2, r.h + 140,
               H(fx, Shade(curtain, 1.08f), fx + w / 4, Shade(curtain, 0.82f)));
    }
    FillRoundRect(c, x0 - 6, r.y + r.h * 0.55f, w + 12, 34, 16, S(Shade(curtain, 0.7f)));
  }
  int sillY = r.Bottom() + 24;
  FillRect(c, r.x - 60, sillY, r.w + 120, 34,
           V(sillY, Shade(frame, 1.1f), sillY + 34, Shade(frame, 0.8f)));
  FillRect(c, r.x - 40, sillY + 34, r.w + 80, 26,
           V(sillY + 34, Color{0, 0, 0, 60}, sillY + 60, Color{0, 0, 0, 0}));
  // The zone's bottom edge is the sill top, where objects stand. The low density keeps the view
  // from being crowded.
  return {Zone::kSurface, {r.x - 40, sillY - 170, r.w + 80, 170}, 0.6f};
}

// The brackets hang to 90 pixels below y, so anything placed underneath needs that clearance.
Zone Shelf(Canvas& c, int x, int y, int w, const Wood& wood, int room) {
  FillRect(c, x, y, w, 30, V(y, wood.light, y + 30, wood.mid));
  FillRect(c, x, y + 30, w, 10, S(wood.dark));
  FillRect(c, x + 10, y + 40, w - 20, 30, V(y + 40, Color{0, 0, 0, 55}, y + 70, Color{0, 0, 0, 0}));
  for (int bx : {x + w / 6, x + w * 5 / 6}) {
    FillPolygon(c,
                {{float(bx - 12), float(y + 40)},
                 {float(bx + 12), float(y + 40)},
                 {float(bx + 12), float(y + 90)}},
                S(wood.dark));
  }
  // The zone ends exactly at the shelf top and is inset 10 pixels at each end, so nothing stands
  // on the very edge.
  return {Zone::kSurface, {x + 10, y - room, w - 20, room}, 1.f};
}

namespace {
// Fills x0 to x1 with books standing on baseY and never paints past x1. Heights run from 60% of
// maxH up to maxH.
void BookRow(Canvas& c, int x0, int x1, int baseY, int maxH, Rng& rng) {
  static const uint32_t cols[] = {0xC0392B, 0x2E86C1, 0x27AE60, 0xF1C40F, 0x8E44AD,
                                  0xE67E22, 0x16A085, 0x34495E, 0xD35400, 0x7F8C8D};
  int x = x0;
  while (x < x1) {
    int bw = rng.Int(22, 44), bh = rng.Int(maxH * 6 / 10, maxH);
    // Stops at the first book that does not fit instead of trying a thinner one, so a gap of up to
    // 43 pixels can remain. That book's width and height have already been drawn from the random
    // stream.
    if (x + bw > x1) break;
    Color col = Rgb(cols[rng.Int(0, 9)]);
    // The chance comes first, so one draw is used whether or not there is room. A leaning book's
    // top reaches 28 pixels past its base, hence the 30 pixels of spare width and the larger
    // advance below.
    bool lean = rng.Chance(0.08f) && x + bw + 30 < x1;
    if (lean) {
      FillPolygon(c,
                  {{float(x), float(baseY)},
                   {float(x + bw), float(baseY)},
                   {float(x + bw + 28), float(baseY - bh + 6)},
                   {float(x + 28), float(baseY - bh)}},
                  S(col));
      x += bw + 32;
      continue;
    }
    FillRect(c, x, baseY - bh, bw, bh, H(x, Shade(col, 1.15f), x + bw, Shade(col, 0.8f)));
    FillRect(c, x + 3, baseY - bh + bh / 6, bw - 6, 5, S(WithAlpha(Rgb(0xFFFFFF), 120)));
    FillRect(c, x + 3, baseY - bh / 4, bw - 6, 4, S(WithAlpha(Rgb(0xFFE9A0), 140)));
    x += bw + rng.Int(0, 3);
  }
}
}  // namespace

// rows must be at least 1, since the inner height is divided by it. Zones come back from the top
// compartment to the bottom one.
std::vector<Zone> Bookcase(Canvas& c, RectI r, int rows, const Wood& wood, bool books, Rng& rng) {
  std::vector<Zone> zones;
  Shadow(c, r.x + r.w / 2.f, r.Bottom(), r.w * 0.55f, 26, 70);
  FillRect(c, r.x, r.y, r.w, r.h, H(r.x, wood.mid, r.Right(), wood.dark));
  int side = 34, top = 50;
  FillRect(c, r.x - 14, r.y - 16, r.w + 28, top, V(r.y - 16, wood.light, r.y + top, wood.mid));
  int innerH = r.h - top - 40;
  // Each row holds a compartment and its 26 pixel board. With r.h = 890 and 4 rows, innerH is 800
  // and rowH 200: the first opening spans 50-224, its board ends at 250, and the last board ends
  // at 850, where the plinth starts.
  int rowH = innerH / rows;
  for (int i = 0; i < rows; ++i) {
    int y0 = r.y + top + i * rowH, y1 = y0 + rowH - 26;
    FillRect(c, r.x + side, y0, r.w - 2 * side, rowH - 26,
             V(y0, Shade(wood.dark, 0.7f), y1, Shade(wood.dark, 0.95f)));
    FillRect(c, r.x + side, y0, r.w - 2 * side, 24,
             V(y0, Color{0, 0, 0, 90}, y0 + 24, Color{0, 0, 0, 0}));
    FillRect(c, r.x + side - 6, y1, r.w - 2 * side + 12, 26, V(y1, wood.light, y1 + 26, wood.mid));
    int x0 = r.x + side + 8, x1 = r.Right() - side - 8;
    // With books off no chance is drawn at all, so switching the flag also changes later random
    // choices.
    if (books && rng.Chance(0.6f)) {
      // Books fill one end of the shelf; the rest stays free for objects.
      int span = int((x1 - x0) * rng.Range(0.3f, 0.5f));
      if (rng.Chance(0.5f)) {
        BookRow(c, x0, x0 + span, y1, rowH - 50, rng);
        // Moves the free range past the books plus a 10 pixel gap, so that the zone below does not
        // place objects on top of painted spines.
        x0 += span + 10;
      } else {
        BookRow(c, x1 - span, x1, y1, rowH - 50, rng);
        x1 -= span + 10;
      }
    }
    // Ends on the board and starts 20 pixels under the compartment's ceiling to leave headroom.
    zones.push_back({Zone::kSurface, {x0, y0 + 20, x1 - x0, y1 - y0 - 20}, 1.2f});
  }
  FillRect(c, r.x, r.Bottom() - 40, r.w, 40, S(wood.dark));
  return zones;
}

// r is the body. The worktop sits above it, from r.y - 34, and the returned zone stands on that
// upper edge. With drawers set, `doors` counts columns of three drawers each.
Zone Cabinet(Canvas& c, RectI r, const Wood& wood, int doors, bool drawers, int room) {
  Shadow(c, r.x + r.w / 2.f, r.Bottom(), r.w * 0.55f, 24, 70);
  FillRect(c, r.x, r.y, r.w, r.h, H(r.x, wood.mid, r.Right(), Shade(wood.mid, 0.85f)));
  FillRect(c, r.x - 18, r.y - 34, r.w + 36, 38, V(r.y - 34, wood.light, r.y + 4, wood.mid));
  // The clamp avoids dividing by zero; with no doors the loop below is skipped and the front stays
  // plain.
  int dw = (r.w - 40) / std::max(doors, 1);
  for (int i = 0; i < doors; ++i) {
    int x = r.x + 20 + i * dw;
    if (drawers) {
      // Three drawers with 10 pixel gaps: for r.h = 360 each is 100 high, starting at 20, 130 and
      // 240. The last one ends at 340, and the plinth painted afterwards covers it from 336.
      int dh = (r.h - 60) / 3;
      for (int k = 0; k < 3; ++k) {
        int y = r.y + 20 + k * (dh + 10);
        FillRoundRect(c, x + 8, y, dw - 16, dh, 8, V(y, wood.light, y + dh, wood.mid));
        FillRoundRect(c, x + dw / 2 - 40, y + dh / 2 - 8, 80, 16, 8, S(Rgb(0xD8C8A8)));
      }
    } else {
      FillRoundRect(c, x + 8, r.y + 20, dw - 16, r.h - 60, 10,
                    V(r.y, wood.light, r.Bottom(), wood.mid));
      StrokeRoundRect(c, x + 30, r.y + 44, dw - 60, r.h - 108, 8, 6, S(Shade(wood.mid, 0.85f)));
      // Even doors have the knob on the right and odd ones on the left, so neighbouring doors open
      // as a pair.
      FillEllipse(c, i % 2 ? x + 40 : x + dw - 40, r.y + r.h / 2, 10, 10, S(Rgb(0xE0D0B0)));
    }
  }
  FillRect(c, r.x, r.Bottom() - 24, r.w, 24, S(wood.dark));
  return {Zone::kSurface, {r.x - 6, r.y - 34 - room, r.w + 12, room}, 1.f};
}

Zone Table(Canvas& c, RectI r, const Wood& wood, Color cloth, int room) {
  Shadow(c, r.x + r.w / 2.f, r.Bottom(), r.w * 0.55f, 30, 80);
  int legW = 34;
  for (int lx : {r.x + 40, r.Right() - 40 - legW})
    FillRect(c, lx, r.y + 40, legW, r.h - 40, H(lx, wood.mid, lx + legW, wood.dark));
  FillRect(c, r.x + 60, r.y + 40, r.w - 120, 40, S(Shade(wood.dark, 0.9f)));
  FillRoundRect(c, r.x, r.y - 20, r.w, 60, 14, V(r.y - 20, wood.light, r.y + 40, wood.mid));
  // A cloth colour with zero alpha means a bare table. The cloth widens towards its hem so that it
  // appears to hang in front of the slab.
  if (cloth.a) {
    FillPolygon(c,
                {{float(r.x + 20), float(r.y - 22)},
                 {float(r.Right() - 20), float(r.y - 22)},
                 {float(r.Right() + 10), float(r.y + 120)},
                 {float(r.x - 10), float(r.y + 120)}},
                V(r.y - 22, Shade(cloth, 1.05f), r.y + 120, Shade(cloth, 0.88f)));
    for (int x = r.x; x < r.Right(); x += 60)
      FillEllipse(c, x + 30, r.y + 120, 30, 12, S(Shade(cloth, 0.88f)));
  }
  // Objects stand on the slab's upper edge at r.y - 20, with or without a cloth.
  return {Zone::kSurface, {r.x + 10, r.y - 20 - room, r.w - 20, room}, 1.f};
}

Zone Rug(Canvas& c, RectI r, Color base, Color accent, bool round, Rng& rng) {
  float cx = r.x + r.w / 2.f, cy = r.y + r.h / 2.f;
  if (round) {
    FillEllipse(c, cx, cy + 10, r.w / 2.f + 6, r.h / 2.f + 6, S(Color{0, 0, 0, 50}));
    FillEllipse(c, cx, cy, r.w / 2.f, r.h / 2.f, S(base));
    // Rings at 80%, 60% and 40% of the radius: accent, darkened base, accent.
    for (int k = 1; k < 4; ++k)
      StrokeEllipse(c, cx, cy, r.w / 2.f * (1 - k * 0.2f), r.h / 2.f * (1 - k * 0.2f), 18,
                    S(k % 2 ? accent : Shade(base, 0.85f)));
    // This rectangle stays inside the ellipse even at its corners: they lie at 0.66 and 0.6 of the
    // two radii, and 0.66² + 0.6² is about 0.80, below 1. Enlarging it much would let objects lie
    // off the rug.
    return {Zone::kScatter,
            {int(cx - r.w * 0.33f), int(cy - r.h * 0.3f), int(r.w * 0.66f), int(r.h * 0.6f)},
            1.f};
  }
  FillRoundRect(c, r.x, r.y + 10, r.w, r.h, 10, S(Color{0, 0, 0, 50}));
  FillRoundRect(c, r.x, r.y, r.w, r.h, 10, S(base));
  StrokeRoundRect(c, r.x + 30, r.y + 30, r.w - 60, r.h - 60, 8, 20, S(accent));
  int s = rng.Int(90, 130);
  // Keeps the diamonds inside the accent border, and needs a rug larger than 140 pixels each way.
  // Only this rectangular form draws from rng.
  c.SetClip({r.x + 70, r.y + 70, r.w - 140, r.h - 140});
  for (int y = r.y + 70, row = 0; y < r.Bottom(); y += s, ++row)
    for (int x = r.x + 70 + (row % 2) * s / 2; x < r.Right(); x += s)
      FillPolygon(c,
                  {{float(x), float(y - s / 3)},
                   {float(x + s / 3), float(y)},
                   {float(x), float(y + s / 3)},
                   {float(x - s / 3), float(y)}},
                  S(WithAlpha(accent, 110)));
  c.ResetClip();
  // The fringe lies outside r, 24 pixels above and below it.
  for (int x = r.x + 10; x < r.Right() - 10; x += 22) {
    FillRect(c, x, r.y - 24, 8, 24, S(Shade(base, 0.9f)));
    FillRect(c, x, r.Bottom(), 8, 24, S(Shade(base, 0.9f)));
  }
  return {Zone::kScatter, {r.x + 40, r.y + 40, r.w - 80, r.h - 80}, 1.f};
}

// Painted from back to front: backrest, seat, front panel, arms, feet. The arms come after the
// seat so that they cover its ends.
Zone Sofa(Canvas& c, RectI r, Color color, int room) {
  Shadow(c, r.x + r.w / 2.f, r.Bottom(), r.w * 0.55f, 30, 80);
  FillRoundRect(c, r.x + 40, r.y, r.w - 80, r.h * 0.55f, 50,
                V(r.y, Shade(color, 1.1f), r.y + r.h * 0.55f, Shade(color, 0.9f)));
  int seatY = r.y + int(r.h * 0.5f);
  FillRoundRect(c, r.x + 60, seatY, r.w - 120, r.h * 0.28f, 30,
                V(seatY, Shade(color, 1.15f), seatY + r.h * 0.28f, Shade(color, 0.95f)));
  for (int k = 1; k < 3; ++k)
    FillRect(c, r.x + 60 + (r.w - 120) * k / 3 - 3, seatY + 10, 6, r.h * 0.25f,
             S(Shade(color, 0.8f)));
  FillRoundRect(c, r.x + 40, seatY + r.h * 0.25f, r.w - 80, r.h * 0.22f, 20,
                S(Shade(color, 0.82f)));
  for (int side = 0; side < 2; ++side) {
    float ax = side ? r.Right() - 130 : r.x;
    FillRoundRect(c, ax, r.y + r.h * 0.3f, 130, r.h * 0.62f, 45,
                  H(ax, Shade(color, 1.05f), ax + 130, Shade(color, 0.85f)));
  }
  for (int lx : {r.x + 60, r.Right() - 90})
    FillRect(c, lx, r.Bottom() - 40, 30, 40, S(Rgb(0x4A3020)));
  // The bottom edge is 30 pixels below the back of the seat, so objects rest on the cushion and
  // not on the seam with the backrest. The 140 pixel inset clears the 130 pixel arms, so r.w must
  // exceed 280.
  return {Zone::kSurface, {r.x + 140, seatY + 30 - room, r.w - 280, room}, 0.8f};
}

// r covers the mattress area down to the floor; the end boards rise above it, 260 pixels on the
// left and 120 on the right.
Zone Bed(Canvas& c, RectI r, Color frame, Color quilt, Color accent) {
  Shadow(c, r.x + r.w / 2.f, r.Bottom(), r.w * 0.55f, 30, 80);
  FillRoundRect(c, r.x, r.y - 260, 80, r.h + 260, 30,
                H(r.x, Shade(frame, 1.1f), r.x + 80, Shade(frame, 0.85f)));
  FillRoundRect(c, r.Right() - 80, r.y - 120, 80, r.h + 120, 30,
                H(r.Right() - 80, Shade(frame, 1.1f), r.Right(), Shade(frame, 0.85f)));
  FillRoundRect(c, r.x + 60, r.y, r.w - 120, r.h - 60, 30, S(Rgb(0xF4F1EA)));
  FillRoundRect(c, r.x + 100, r.y - 60, 380, 150, 60,
                V(r.y - 60, Rgb(0xFFFFFF), r.y + 90, Rgb(0xE2DED4)));
  int qy = r.y + 80;
  FillRoundRect(c, r.x + 50, qy, r.w - 100, r.h - 110, 30,
                V(qy, Shade(quilt, 1.08f), r.Bottom(), Shade(quilt, 0.9f)));
  c.SetClip({r.x + 60, qy + 10, r.w - 120, r.h - 130});
  for (int y = qy + 60; y < r.Bottom(); y += 140)
    for (int x = r.x + 80; x < r.Right(); x += 140)
      FillStar(c, x, y, 26, 11, 5, 0, S(WithAlpha(accent, 150)));
  c.ResetClip();
  FillRect(c, r.x + 60, r.Bottom() - 70, r.w - 120, 40, S(Shade(frame, 0.9f)));
  // Marked as not on the floor, because objects lie on the raised quilt. The insets avoid the
  // pillow's height and the end boards and stop 30 pixels above the rail, so r must be wider than
  // 320 and taller than 220.
  return {Zone::kScatter, {r.x + 160, qy + 40, r.w - 320, r.h - 220}, 0.7f, false};
}

void Plant(Canvas& c, int x, int baseY, int size, Color pot, Rng& rng) {
  Shadow(c, x, baseY, size * 0.45f, size * 0.08f, 70);
  Color leaf = rng.Chance(0.5f) ? Rgb(0x3E9B4F) : Rgb(0x2F8A5E);
  int n = 9;
  for (int i = 0; i < n; ++i) {
    // y grows downwards, so negative angles point up. The nine leaves fan from -2.6 to -0.4
    // radians, with the middle one close to vertical, and each gets a small jitter.
    float a = -2.6f + 2.2f * i / (n - 1) + rng.Range(-0.1f, 0.1f);
    float len = size * rng.Range(0.7f, 1.05f);
    float tx = x + std::cos(a) * len * 0.8f, ty = baseY - size * 0.55f + std::sin(a) * len;
    float mx = (x + tx) / 2, my = (baseY - size * 0.55f + ty) / 2;
    // A quarter of the half-leaf vector, turned by 90 degrees, gives the offset to either side of
    // the midpoint. A leaf 200 long has a half of 100, so it bulges about 25 each way.
    float nx = -(ty - my) * 0.25f, ny = (tx - mx) * 0.25f;
    FillPolygon(
        c,
        {{float(x), float(baseY - size * 0.5f)}, {mx + nx, my + ny}, {tx, ty}, {mx - nx, my - ny}},
        S(Shade(leaf, 0.85f + 0.3f * (i % 3) / 2.f)));
  }
  float pw = size * 0.55f, ph = size * 0.5f;
  // The pot and its rim come after the leaves to hide the point where they all start.
  FillPolygon(c,
              {{x - pw / 2, baseY - ph},
               {x + pw / 2, baseY - ph},
               {x + pw * 0.38f, float(baseY)},
               {x - pw * 0.38f, float(baseY)}},
              H(x - pw / 2, Shade(pot, 1.1f), x + pw / 2, Shade(pot, 0.8f)));
  FillRect(c, x - pw / 2 - 8, baseY - ph - 6, pw + 16, 26, S(Shade(pot, 0.9f)));
}

void Frame(Canvas& c, RectI r, const Wood& wood, Rng& rng) {
  FillRect(c, r.x + 10, r.y + 14, r.w, r.h, S(Color{0, 0, 0, 50}));
  FillRect(c, r.x, r.y, r.w, r.h, S(wood.mid));
  StrokeRect(c, r.x, r.y, r.w, r.h, 8, S(wood.light));
  RectI in{r.x + 28, r.y + 28, r.w - 56, r.h - 56};
  c.SetClip(in);
  static const uint32_t skies[] = {0xAEDCF5, 0xF7C9A9, 0xC9B8F0, 0xFCE8A8};
  FillRect(c, in.x, in.y, in.w, in.h,
           V(in.y, Rgb(skies[rng.Int(0, 3)]), in.Bottom(), Rgb(0xFFFFFF)));
  FillEllipse(c, in.x + in.w * 0.3f, in.Bottom(), in.w * 0.55f, in.h * 0.4f, S(Rgb(0x7DBB6B)));
  FillEllipse(c, in.x + in.w * 0.8f, in.Bottom(), in.w * 0.5f, in.h * 0.55f, S(Rgb(0x5E9E57)));
  // Both radii use the width, so the sun stays round whatever the picture's proportions.
  FillEllipse(c, in.x + in.w * 0.7f, in.y + in.h * 0.3f, in.w * 0.09f, in.w * 0.09f,
              S(Rgb(0xFFF0A0)));
  c.ResetClip();
}

void FloorLamp(Canvas& c, int x, int baseY, int h, Color shade) {
  Shadow(c, x, baseY, 90, 18, 70);
  FillEllipse(c, x, baseY - 12, 80, 18, S(Rgb(0x3A3A3A)));
  FillRect(c, x - 8, baseY - h, 16, h - 10, H(x - 8, Rgb(0x8A8A8A), x + 8, Rgb(0x4A4A4A)));
  // h measures the pole, not the lamp: the shade adds 200 above it and overlaps its top 20 pixels.
  // With baseY = 1000 and h = 600 the pole starts at 400 and the shade spans 200-420.
  float top = baseY - h - 200;
  FillPolygon(c, {{x - 80.f, top}, {x + 80.f, top}, {x + 150.f, top + 220}, {x - 150.f, top + 220}},
              V(top, Shade(shade, 1.15f), top + 220, Shade(shade, 0.9f)));
  FillEllipse(c, x, top + 220, 150, 18, S(Shade(shade, 0.75f)));
}

// y is the top of the shade. The cord always runs from the canvas top, so paint the lamp after any
// moulding it should hang in front of.
void PendantLamp(Canvas& c, int x, int y, Color shade) {
  FillRect(c, x - 3, 0, 6, y, S(Rgb(0x444444)));
  FillPolygon(
      c,
      {{x - 40.f, float(y)}, {x + 40.f, float(y)}, {x + 130.f, y + 130.f}, {x - 130.f, y + 130.f}},
      V(y, Shade(shade, 1.1f), y + 130, Shade(shade, 0.85f)));
  FillEllipse(c, x, y + 132, 60, 22, S(Rgb(0xFFF6C8)));
}

void WallClock(Canvas& c, int cx, int cy, int r, Color rim) {
  FillEllipse(c, cx + 8, cy + 10, r, r, S(Color{0, 0, 0, 50}));
  FillEllipse(c, cx, cy, r, r, S(rim));
  FillEllipse(c, cx, cy, r - 18, r - 18, S(Rgb(0xFFFDF5)));
  for (int i = 0; i < 12; ++i) {
    // 0.5236 radians is 30 degrees, one hour mark. The marks sit 38 pixels inside the rim, so r
    // has to be larger than that.
    float a = i * 0.5236f;
    FillEllipse(c, cx + std::cos(a) * (r - 38), cy + std::sin(a) * (r - 38), 6, 6,
                S(Rgb(0x333333)));
  }
  FillLine(c, {float(cx), float(cy)}, {float(cx), cy - r * 0.55f}, 10, S(Rgb(0x333333)));
  FillLine(c, {float(cx), float(cy)}, {cx + r * 0.4f, float(cy) + 10}, 8, S(Rgb(0x333333)));
  FillEllipse(c, cx, cy, 10, 10, S(Rgb(0xC0392B)));
}

// Furniture painters call this first, centred on the floor line, so the body then hides the upper
// half. The gradient radius is rx, so the shadow fades out towards its left and right ends.
void Shadow(Canvas& c, float cx, float cy, float rx, float ry, uint8_t alpha) {
  FillEllipse(c, cx, cy, rx, ry,
              Paint::Radial({cx, cy}, rx, Color{0, 0, 0, alpha}, Color{0, 0, 0, 0}));
}

// s scales offsets and radii together around the centre. At s = 1 the cloud reaches 120 left, 110
// right, 80 up and 50 down.
void Cloud(Canvas& c, float cx, float cy, float s) {
  Color w{255, 255, 255, 235};
  FillEllipse(c, cx, cy, 110 * s, 50 * s, S(w));
  FillEllipse(c, cx - 60 * s, cy + 5 * s, 60 * s, 40 * s, S(w));
  FillEllipse(c, cx + 30 * s, cy - 30 * s, 65 * s, 50 * s, S(w));
}

}  // namespace cg::parts
