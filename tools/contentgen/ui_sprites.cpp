// Sprites for the game's screens: currencies, props, chests, panel and button skins (drawn so
// they slice well into nine parts), bars, badges, tap effects and the results panel art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "files.h"
#include "generators.h"
#include "png_io.h"

namespace cg {

namespace {

constexpr float kPi = 3.14159265f;
Paint S(Color c) {
  return Paint::Solid(c);
}
// The gradient's ends are canvas coordinates, not offsets within a shape, so callers pass the top
// and bottom of the shape they fill. Both ends share one x, which keeps the colour constant along
// a row.
Paint V(float y0, Color a, float y1, Color b) {
  return Paint::Linear({0, y0}, a, {0, y1}, b);
}

// An emoji drawn at the icon's size with a soft shadow below it; empty when the artwork has no
// such emoji, which fails the part.
Canvas Emoji(const EmojiArt& art, const char* name, int size, bool shadow = true) {
  // The picture is shrunk to leave room for the shadow: size 128 gives 128 * 88 / 100 = 112.
  int inner = shadow ? size * 88 / 100 : size;
  Canvas pic = art.DrawTrimmed(name, float(inner));
  // The empty canvas is handed on as the failure mark that GenerateUiSprites looks for, so this
  // must come before the full-size canvas is made.
  if (pic.width() == 0) return pic;
  Canvas out(size, size);
  // The picture is lifted a little to make room below. At size 128 a picture 112 high starts at 8
  // - 3 = 5 and its shadow at 5 + 4 = 9, ending at 121 with 7 rows left for the blur.
  int x = (size - pic.width()) / 2, y = (size - pic.height()) / 2 - (shadow ? size / 40 : 0);
  if (shadow) {
    // The shadow gets a canvas of its own because the blur works on the whole canvas and would
    // soften the picture too.
    Canvas sh(size, size);
    Composite(sh, pic, x, y + size / 30);
    // Below size 40 the division gives 0, so the radius is held at 1 or more.
    BoxBlur(sh, std::max(1, size / 40));
    CompositeTinted(out, sh, 0, 0, Color{0, 0, 0, 90});
  }
  Composite(out, pic, x, y);
  return out;
}

// A glossy rounded slab: the look of buttons, bars and panels.
void Slab(Canvas& c, float x, float y, float w, float h, float r, Color base, float border) {
  // The darkest layer is shifted down and the next one shortened, which leaves a lip at the
  // bottom. With y 2, h 114 and border 6 they end at 119.6 and 112.4, a lip of 7.2 pixels. The
  // lowest layer passes y + h by 0.6 * border, so the canvas needs that much spare room.
  FillRoundRect(c, x, y + border * 0.6f, w, h, r, S(Shade(base, 0.55f)));
  FillRoundRect(c, x, y, w, h - border * 0.6f, r, S(Shade(base, 0.75f)));
  // The radius shrinks by the same amount as the side inset, so the curves of all layers end in
  // the same column. The clamp covers a border wider than the radius.
  FillRoundRect(c, x + border, y + border, w - 2 * border, h - 2.4f * border,
                std::max(0.f, r - border), V(y, Shade(base, 1.25f), y + h, Shade(base, 0.95f)));
  FillRoundRect(c, x + border * 2, y + border * 1.5f, w - 4 * border, (h - 3 * border) * 0.42f,
                std::max(0.f, r - border * 2), S(Color{255, 255, 255, 70}));
}

// The side curves end 2 + 40 = 42 pixels in from the left and right edges. Side slice margins
// narrower than that would stretch part of a corner.
Canvas Button(Color base) {
  Canvas c(160, 120);
  Slab(c, 2, 2, 156, 114, 40, base, 6);
  return c;
}

// The shadow ends at row 188 and the rim at 184, so four rows of shadow show underneath. The
// visible curves reach 52 pixels in from the top, left and right and 60 from the bottom, which
// sets the smallest margins that slice without bending a corner.
Canvas Panel() {
  Canvas c(192, 192);
  FillRoundRect(c, 4, 10, 184, 178, 48, S(Color{0, 0, 0, 60}));
  FillRoundRect(c, 0, 0, 192, 184, 48, S(Rgb(0xB8743B)));
  FillRoundRect(c, 10, 10, 172, 164, 40, S(Rgb(0xFFF3D9)));
  FillRoundRect(c, 18, 18, 156, 148, 34, V(18, Rgb(0xFFFAEE), 166, Rgb(0xFCEBC8)));
  return c;
}

// The rim is 4 pixels wide at the sides and bottom but 6 at the top, which makes the area look
// sunk into the panel around it.
Canvas PanelInner() {
  Canvas c(96, 96);
  FillRoundRect(c, 0, 0, 96, 96, 24, S(Rgb(0xE9CFA3)));
  FillRoundRect(c, 4, 6, 88, 86, 20, S(Rgb(0xF7E6C4)));
  return c;
}

// The tails scale with h, while the trim on the band uses fixed pixel insets. The width must
// exceed 0.9 * h + 28, or the highlight has no width left; for h 140 that is 154.
Canvas Ribbon(Color base, int w, int h) {
  Canvas c(w, h);
  // At h 140 the tail is 63: the band starts at x 63 and the left tail runs on to 100.8, so the
  // two overlap with no gap. The notch at 31.5 is the middle of the part that sticks out.
  float tail = h * 0.45f;
  for (int side = 0; side < 2; ++side) {
    float x0 = side ? w - tail * 1.6f : 0, x1 = side ? w : tail * 1.6f;
    float notch = side ? w - tail * 0.5f : tail * 0.5f;
    FillPolygon(
        c, {{x0, h * 0.28f}, {x1, h * 0.28f}, {x1, float(h)}, {notch, h * 0.82f}, {x0, float(h)}},
        S(Shade(base, 0.7f)));
  }
  // The band comes after the tails because it has to cover their inner ends.
  FillRoundRect(c, tail, 0, w - 2 * tail, h * 0.8f, 18,
                V(0, Shade(base, 1.2f), h * 0.8f, Shade(base, 0.9f)));
  FillRect(c, tail + 10, h * 0.8f - 14, w - 2 * tail - 20, 8, S(Shade(base, 0.75f)));
  FillRoundRect(c, tail + 14, 10, w - 2 * tail - 28, h * 0.22f, 10, S(Color{255, 255, 255, 70}));
  return c;
}

// Radius 16 on a height of 32 makes each end a half circle. All curves stay in the outer 16
// columns, so the 32 columns between them can stretch.
Canvas Bar(Color fill) {
  Canvas c(64, 32);
  FillRoundRect(c, 0, 0, 64, 32, 16, S(Shade(fill, 0.6f)));
  FillRoundRect(c, 3, 3, 58, 26, 13, V(3, Shade(fill, 1.25f), 29, Shade(fill, 0.92f)));
  FillRoundRect(c, 8, 6, 48, 8, 4, S(Color{255, 255, 255, 90}));
  return c;
}

// Size, inset and radii equal those of Bar, so a fill laid over this background lines up with it.
// The gradient goes from dark to light, the reverse of the fill, and so reads as a hollow.
Canvas BarBackground() {
  Canvas c(64, 32);
  FillRoundRect(c, 0, 0, 64, 32, 16, S(Rgb(0x5D4037)));
  FillRoundRect(c, 3, 3, 58, 26, 13, V(3, Rgb(0x3E2723), 29, Rgb(0x6D4C41)));
  return c;
}

// Both states share the canvas size, ground shadow, body and lock, so swapping one sprite for the
// other leaves the lower half in place. Only the lid, the contents and the length of the straps
// differ.
Canvas Chest(Color body, Color trim, bool open) {
  Canvas c(256, 224);
  FillEllipse(c, 128, 206, 110, 16, S(Color{0, 0, 0, 60}));
  if (open) {
    FillRoundRect(c, 28, 20, 200, 80, 30, V(20, Shade(body, 0.8f), 100, Shade(body, 0.6f)));
    // This glow reaches down to row 140, but the body drawn later starts at 116 and hides the
    // rest, so it seems to come from inside. Drawing the body first would put the glow in front of
    // the chest.
    FillEllipse(c, 128, 110, 95, 30, S(Rgb(0xFFE082)));
    // The seven coins step 23 pixels from x 60 to 198, and k % 3 raises them by 0, 8 or 16 pixels
    // so the heap looks uneven.
    for (int k = 0; k < 7; ++k)
      FillEllipse(c, 60 + k * 23, 104 - (k % 3) * 8, 18, 12, S(Rgb(0xFFC107)));
    FillStar(c, 170, 70, 20, 8, 4, 0, S(Rgb(0xFFFFFF)));
  } else {
    FillRoundRect(c, 24, 40, 208, 90, 40, V(40, Shade(body, 1.2f), 130, Shade(body, 0.95f)));
    FillRect(c, 24, 104, 208, 26, S(Shade(body, 0.8f)));
  }
  FillRoundRect(c, 28, 116, 200, 88, 16, V(116, Shade(body, 1.1f), 204, Shade(body, 0.8f)));
  // Both variants end at row 204, the bottom of the body: 100 + 104 when open, 40 + 164 when
  // closed. The closed straps start higher because they also cross the lid.
  for (int x : {52, 188}) FillRect(c, x, open ? 100 : 40, 18, open ? 104 : 164, S(trim));
  FillRect(c, 28, 116, 200, 14, S(trim));
  FillRoundRect(c, 108, 120, 40, 50, 8, S(Shade(trim, 0.85f)));
  FillEllipse(c, 128, 140, 7, 7, S(Rgb(0x3E2723)));
  FillRect(c, 125, 142, 6, 16, S(Rgb(0x3E2723)));
  return c;
}

// The light behind a chest that is ready to open: a soft warm halo with the artwork's sparkles.
Canvas ChestGlow(const EmojiArt& art) {
  const int size = 256;
  Canvas c(size, size);
  // The gradient reaches alpha 0 at radius 126, the radius of the ellipse itself, so the halo has
  // no visible edge.
  FillEllipse(c, 128, 128, 126, 126,
              Paint::Radial({128, 128}, 126, Color{255, 236, 150, 210}, Color{255, 200, 60, 0}));
  Canvas sparkles = art.DrawTrimmed("sparkles", 150.f);
  // Returning the empty picture instead of a halo without sparkles makes GenerateUiSprites stop,
  // as it does for a missing icon.
  if (sparkles.width() == 0) return sparkles;
  Composite(c, sparkles, (size - sparkles.width()) / 2, (size - sparkles.height()) / 2, 0.85f);
  return c;
}

// All measures are fractions of size, so the sprite scales freely. With lensOnly the lens is
// centred and nearly fills the canvas; otherwise it sits up and to the left to leave room for the
// handle.
Canvas Magnifier(int size, bool lensOnly) {
  Canvas c(size, size);
  float cx = size * (lensOnly ? 0.5f : 0.4f), cy = cx, r = size * (lensOnly ? 0.46f : 0.3f);
  if (!lensOnly) {
    // 0.7 is close to the cosine of 45 degrees, so a lies just inside the lens edge at the lower
    // right. At size 256 that is 102.4 + 76.8 * 0.7, about 156. The handle is drawn first so that
    // the rim covers this end.
    Vec2 a{cx + r * 0.7f, cy + r * 0.7f}, b{size * 0.9f, size * 0.9f};
    FillLine(c, a, b, size * 0.13f, S(Rgb(0x6D4C41)));
    FillLine(c, a, {a.x + size * 0.06f, a.y + size * 0.06f}, size * 0.11f, S(Rgb(0xB0BEC5)));
  }
  // The lone lens has much weaker glass, alpha 40 against 110, so what lies beneath it stays
  // easier to see.
  FillEllipse(c, cx, cy, r, r, S(Color{190, 230, 255, uint8_t(lensOnly ? 40 : 110)}));
  FillEllipse(c, cx - r * 0.3f, cy - r * 0.35f, r * 0.25f, r * 0.14f, S(Color{255, 255, 255, 150}));
  StrokeEllipse(c, cx, cy, r, r, size * (lensOnly ? 0.035f : 0.07f),
                Paint::Linear({0, cy - r}, Rgb(0xFFE082), {0, cy + r}, Rgb(0xF9A825)));
  return c;
}

Canvas TapEffect(bool right) {
  Canvas c(160, 160);
  Color col = right ? Rgb(0x66DD77) : Rgb(0xFF5252);
  StrokeEllipse(c, 80, 80, 70, 70, 10, S(WithAlpha(col, 220)));
  StrokeEllipse(c, 80, 80, 52, 52, 4, S(WithAlpha(col, 140)));
  if (right) {
    for (int k = 0; k < 8; ++k) {
      // Steps of 45 degrees put the eight stars on the centre line of the outer ring, radius 70.
      float a = k * kPi / 4;
      FillStar(c, 80 + std::cos(a) * 70, 80 + std::sin(a) * 70, 12, 4, 4, 0, S(Rgb(0xFFF59D)));
    }
  } else {
    FillLine(c, {50, 50}, {110, 110}, 16, S(col));
    FillLine(c, {110, 50}, {50, 110}, 16, S(col));
  }
  return c;
}

// A soft golden ring with a clear middle: the magnifier's mark on a piece.
Canvas HighlightRing(int size) {
  Canvas c(size, size);
  // Distances are measured between pixel indices, so the centre of an even size falls between two
  // pixels: 95.5 for 192. Using size / 2 would push the ring half a pixel off centre.
  const float mid = (size - 1) / 2.0f;
  // At size 192 the outer edge is at 92, the ring is 13.44 wide and its centre line lies at 85.28.
  // The glow fades out 23.04 from that line, so everything closer than about 62 to the centre
  // stays clear.
  const float outer = size / 2.0f - 4, width = size * 0.07f, glow = size * 0.12f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - mid, y - mid);
      float fromRing = std::fabs(d - (outer - width / 2));
      // Full strength holds across the width of the ring, then drops to 0 over 1.5 pixels, which
      // smooths both edges. The 4 pixels kept free outside give that ramp its room.
      float ring = std::clamp(1 - (fromRing - width / 2) / 1.5f, 0.0f, 1.0f);
      // The halo exists only inside the outer edge and never passes 0.45. The alpha takes the
      // larger of ring and halo, so the halo shows only where the ring has faded below it.
      float halo = d < outer ? std::clamp(1 - fromRing / glow, 0.0f, 1.0f) * 0.45f : 0.0f;
      uint8_t* p = c.Row(y) + x * 4;
      p[0] = 255;
      p[1] = uint8_t(200 + 40 * (1 - ring));
      p[2] = uint8_t(60 + 120 * (1 - ring));
      p[3] = uint8_t(std::lround(std::max(ring, halo) * 255));
    }
  return c;
}

Canvas Rays(int size) {
  Canvas c(size, size);
  float cx = size / 2.f;
  for (int k = 0; k < 16; ++k) {
    // Wedges start every 22.5 degrees and are 11.25 wide, so rays and gaps are equal. The paint
    // fades to alpha 0 at the radius of the corner points, which hides the straight outer ends.
    float a0 = k * kPi / 8, a1 = a0 + kPi / 16;
    FillPolygon(c,
                {{cx, cx},
                 {cx + std::cos(a0) * cx, cx + std::sin(a0) * cx},
                 {cx + std::cos(a1) * cx, cx + std::sin(a1) * cx}},
                Paint::Radial({cx, cx}, cx, Color{255, 236, 150, 200}, Color{255, 236, 150, 0}));
  }
  return c;
}

// The filled and empty stars use the same centre, radii and shadow, so one can replace the other
// without a shift.
Canvas BigStar(bool filled) {
  Canvas c(256, 256);
  FillStar(c, 128, 140, 120, 52, 5, 0, S(Color{0, 0, 0, 50}));
  if (filled) {
    FillStar(c, 128, 132, 120, 52, 5, 0, S(Rgb(0xF9A825)));
    FillStar(c, 128, 132, 100, 43, 5, 0, V(40, Rgb(0xFFF176), 230, Rgb(0xFFB300)));
    FillEllipse(c, 100, 90, 22, 12, S(Color{255, 255, 255, 150}));
  } else {
    FillStar(c, 128, 132, 120, 52, 5, 0, S(Rgb(0x8D6E63)));
    FillStar(c, 128, 132, 100, 43, 5, 0, S(Rgb(0xBCAAA4)));
  }
  return c;
}

// The disc stops one pixel short of the canvas edge, and the white rim is 3 pixels wide at any
// size. The size must be above 8, or the coloured disc has no radius left.
Canvas Dot(Color col, int size) {
  Canvas c(size, size);
  float r = size / 2.f;
  FillEllipse(c, r, r, r - 1, r - 1, S(Rgb(0xFFFFFF)));
  FillEllipse(c, r, r, r - 4, r - 4, V(0, Shade(col, 1.2f), size, Shade(col, 0.85f)));
  return c;
}

// A home event's bubble: a round cream badge with a brown rim and a tail pointing down at the
// job, sized to hold a 128 px icon.
Canvas EventBubble() {
  // The order joins disc and tail into one outline. The cream tail goes over the brown disc and
  // opens its rim where they meet; drawn before that disc, it would be cut off by a brown arc.
  Canvas c(180, 208);
  const Color rim = Rgb(0x8D5A2B);
  FillPolygon(c, {{62, 150}, {118, 150}, {90, 204}}, S(rim));
  FillEllipse(c, 90, 90, 86, 86, S(rim));
  FillPolygon(c, {{70, 150}, {110, 150}, {90, 190}}, S(Rgb(0xFFF8E7)));
  FillEllipse(c, 90, 90, 78, 78, V(12, Rgb(0xFFFFFF), 168, Rgb(0xFFEFD0)));
  return c;
}

Canvas AdBadge() {
  Canvas c(96, 72);
  FillRoundRect(c, 0, 0, 96, 72, 18, S(Rgb(0x7B1FA2)));
  // The rim shows 4 pixels at the top and sides and 8 at the bottom, which gives the badge its
  // raised edge.
  FillRoundRect(c, 4, 4, 88, 60, 14, V(4, Rgb(0xBA68C8), 64, Rgb(0x8E24AA)));
  FillPolygon(c, {{38, 20}, {66, 36}, {38, 52}}, S(Rgb(0xFFFFFF)));
  return c;
}

Canvas CheckBadge(int size) {
  Canvas c = Dot(Rgb(0x43A047), size);
  // The tick is laid out for a 96 pixel badge and scaled from there: at size 64 the factor is 2/3
  // and the stroke is 8 wide. The white rim from Dot does not scale with it.
  float s = size / 96.f;
  FillLine(c, {28 * s, 50 * s}, {44 * s, 66 * s}, 12 * s, S(Rgb(0xFFFFFF)));
  // This stroke starts 2 units left of where the first one ends, so the two overlap at the corner
  // of the tick.
  FillLine(c, {42 * s, 66 * s}, {70 * s, 32 * s}, 12 * s, S(Rgb(0xFFFFFF)));
  return c;
}

Canvas CloseButton() {
  Canvas c(96, 96);
  // The dark disc sits 4 pixels lower and shows as an edge below the button. It ends at 51 + 44 =
  // 95, just inside the canvas.
  FillEllipse(c, 48, 51, 44, 44, S(Rgb(0x8E2A20)));
  FillEllipse(c, 48, 47, 44, 44, S(Rgb(0xE53935)));
  FillEllipse(c, 48, 47, 38, 38, V(9, Rgb(0xFF7961), 85, Rgb(0xD32F2F)));
  FillLine(c, {32, 31}, {64, 63}, 11, S(Rgb(0xFFFFFF)));
  FillLine(c, {64, 31}, {32, 63}, 11, S(Rgb(0xFFFFFF)));
  return c;
}

Canvas PlayButton() {
  Canvas c(128, 128);
  FillEllipse(c, 64, 68, 60, 60, S(Rgb(0x2E7D32)));
  FillEllipse(c, 64, 62, 60, 60, V(2, Rgb(0x81C784), 122, Rgb(0x388E3C)));
  // The triangle is centred by its centre of mass, (50 + 92 + 50) / 3 = 64, not by its extent, so
  // it looks centred on the disc.
  FillPolygon(c, {{50, 36}, {92, 62}, {50, 88}}, S(Rgb(0xFFFFFF)));
  return c;
}

Canvas TargetCell(bool found) {
  Canvas c(182, 182);
  FillRoundRect(c, 4, 8, 174, 170, 30, S(Color{0, 0, 0, 50}));
  FillRoundRect(c, 4, 4, 174, 170, 30, S(found ? Rgb(0x81C784) : Rgb(0xE0C9A6)));
  FillRoundRect(c, 12, 12, 158, 154, 24, S(found ? Rgb(0xE8F5E9) : Rgb(0xFFF8EC)));
  if (found) {
    Canvas check = CheckBadge(64);
    // The 64 pixel badge ends at 174, 168, so it overlaps the inner edge of the cell but stays
    // within the outer frame, which ends at 178, 174.
    Composite(c, check, 110, 104);
  }
  return c;
}

Canvas LevelFrame() {
  Canvas c(120, 120);
  FillRoundRect(c, 0, 0, 120, 120, 24, S(Rgb(0xB8743B)));
  FillRoundRect(c, 8, 8, 104, 104, 18, S(Rgb(0xFFE0B2)));
  FillRoundRect(c, 16, 16, 88, 88, 12, S(Color{0, 0, 0, 0}));
  // Clear the middle so the thumbnail shows through the slice centre.
  for (int y = 18; y < 102; ++y)
    for (int x = 18; x < 102; ++x) {
      // Colour is zeroed along with alpha, since a fully transparent premultiplied pixel has no
      // colour. The cleared square runs from 18 to 101 and leaves 18 pixels of frame on every
      // side.
      uint8_t* p = c.Row(y) + x * 4;
      p[0] = p[1] = p[2] = p[3] = 0;
    }
  return c;
}

Canvas Spinner() {
  Canvas c(128, 128);
  for (int k = 0; k < 12; ++k) {
    float a = k * kPi / 6;
    // Alpha climbs from 40 to 40 + 11 * 18 = 238 around the circle. A thirteenth dot would reach
    // 256 and wrap to 0, so a change in the number of dots needs a smaller step.
    uint8_t alpha = uint8_t(40 + k * 18);
    FillEllipse(c, 64 + std::cos(a) * 46, 64 + std::sin(a) * 46, 9, 9,
                S(Color{255, 255, 255, alpha}));
  }
  return c;
}

// The name is also the stem of the PNG file. An empty canvas from draw means failure;
// std::function lets plain functions and lambdas that capture the artwork share one table.
struct SpriteDef {
  const char* name;
  std::function<Canvas()> draw;
};

}  // namespace

// Draws and writes the sprites in table order and returns how many there were, or -1 at the first
// failure. Files written before a failure stay in place.
int GenerateUiSprites(const std::string& assets, const EmojiArt& art) {
  // The lambdas hold art by reference, which is fine because the table does not outlive this call.
  const std::vector<SpriteDef> defs = {
      {"icon_star", [&] { return Emoji(art, "star", 128); }},
      {"icon_diamond", [&] { return Emoji(art, "gem-stone", 128); }},
      {"icon_heart", [&] { return Emoji(art, "red-heart", 128); }},
      {"icon_stamina", [&] { return Emoji(art, "high-voltage", 128); }},
      {"icon_hint", [&] { return Emoji(art, "magnifying-glass-tilted-left", 128); }},
      {"icon_timer", [&] { return Emoji(art, "alarm-clock", 128); }},
      {"icon_task", [&] { return Emoji(art, "clipboard", 128); }},
      {"icon_wheel", [&] { return Emoji(art, "ferris-wheel", 128); }},
      {"icon_signin", [&] { return Emoji(art, "calendar", 128); }},
      {"icon_gift", [&] { return Emoji(art, "wrapped-gift", 128); }},
      {"icon_settings", [&] { return Emoji(art, "gear", 128); }},
      {"icon_home", [&] { return Emoji(art, "house", 128); }},
      {"icon_cat", [&] { return Emoji(art, "cat", 128); }},
      {"icon_catfood_fish", [&] { return Emoji(art, "fish", 128); }},
      {"icon_catfood_can", [&] { return Emoji(art, "canned-food", 128); }},
      {"icon_shop", [&] { return Emoji(art, "convenience-store", 128); }},
      {"icon_puzzle", [&] { return Emoji(art, "puzzle-piece", 128); }},
      {"icon_video", [&] { return Emoji(art, "clapper-board", 128); }},
      {"icon_camera", [&] { return Emoji(art, "camera-with-flash", 128); }},
      {"icon_broom", [&] { return Emoji(art, "broom", 128); }},
      {"icon_repair", [&] { return Emoji(art, "hammer-and-wrench", 128); }},
      {"icon_chat", [&] { return Emoji(art, "speech-balloon", 128); }},
      {"event_bubble", EventBubble},
      {"chest_1", [] { return Chest(Rgb(0xA1662F), Rgb(0x6D4C41), false); }},
      {"chest_1_open", [] { return Chest(Rgb(0xA1662F), Rgb(0x6D4C41), true); }},
      {"chest_2", [] { return Chest(Rgb(0x5C7A99), Rgb(0xCFD8DC), false); }},
      {"chest_2_open", [] { return Chest(Rgb(0x5C7A99), Rgb(0xCFD8DC), true); }},
      {"chest_3", [] { return Chest(Rgb(0xC62828), Rgb(0xFFC107), false); }},
      {"chest_3_open", [] { return Chest(Rgb(0xC62828), Rgb(0xFFC107), true); }},
      {"chest_glow", [&] { return ChestGlow(art); }},
      {"panel", Panel},
      {"panel_inner", PanelInner},
      {"panel_title", [] { return Ribbon(Rgb(0x43A0E8), 600, 140); }},
      {"button_green", [] { return Button(Rgb(0x4CAF50)); }},
      {"button_yellow", [] { return Button(Rgb(0xFFB300)); }},
      {"button_blue", [] { return Button(Rgb(0x2196F3)); }},
      {"button_red", [] { return Button(Rgb(0xE53935)); }},
      {"button_gray", [] { return Button(Rgb(0x9E9E9E)); }},
      {"button_close", CloseButton},
      {"button_play", PlayButton},
      {"bar_bg", BarBackground},
      {"bar_fill_green", [] { return Bar(Rgb(0x66BB6A)); }},
      {"bar_fill_yellow", [] { return Bar(Rgb(0xFFCA28)); }},
      {"bar_fill_blue", [] { return Bar(Rgb(0x42A5F5)); }},
      {"bar_fill_pink", [] { return Bar(Rgb(0xF06292)); }},
      {"badge_dot", [] { return Dot(Rgb(0xF44336), 40); }},
      {"badge_count", [] { return Dot(Rgb(0xF44336), 56); }},
      {"badge_ad", AdBadge},
      {"badge_check", [] { return CheckBadge(96); }},
      {"badge_lock", [&] { return Emoji(art, "locked", 96); }},
      {"magnifier", [] { return Magnifier(256, false); }},
      {"magnifier_lens", [] { return Magnifier(512, true); }},
      {"tap_correct", [] { return TapEffect(true); }},
      {"tap_wrong", [] { return TapEffect(false); }},
      {"highlight_ring", [] { return HighlightRing(192); }},
      {"tutorial_finger", [&] { return Emoji(art, "backhand-index-pointing-up", 160); }},
      {"portrait_rabbit", [&] { return Emoji(art, "rabbit-face", 160); }},
      {"result_ribbon_win", [] { return Ribbon(Rgb(0xF9A825), 800, 200); }},
      {"result_ribbon_lose", [] { return Ribbon(Rgb(0x78909C), 800, 200); }},
      {"result_star", [] { return BigStar(true); }},
      {"result_star_empty", [] { return BigStar(false); }},
      {"result_rays", [] { return Rays(768); }},
      {"target_cell", [] { return TargetCell(false); }},
      {"target_cell_found", [] { return TargetCell(true); }},
      {"level_frame", LevelFrame},
      {"loading_spinner", Spinner},
  };
  int n = 0;
  for (const SpriteDef& d : defs) {
    Canvas c = d.draw();
    // Only the sprites that use the emoji artwork can come back empty, since the others have fixed
    // sizes above zero. That is why the message blames the artwork.
    if (c.width() == 0) {
      std::fprintf(stderr, "contentgen: sprite %s: the emoji artwork has no picture for it\n",
                   d.name);
      return -1;
    }
    if (!WriteFileIfChanged(assets + "/Assets/ProjectRes/UI/" + d.name + ".png", EncodePng(c)))
      return -1;
    ++n;
  }
  return n;
}

}  // namespace cg
