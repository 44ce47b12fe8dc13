// The home's pieces are seen from the front and a little above, like the level pictures: a
// piece stands on the bottom of its canvas with a soft shadow, lit from the top.
#include "home_painters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace cg::home {

namespace {

// Paints one piece of the home onto a canvas, chosen by name. PaintPiece wraps the canvas, style,
// emoji art and canvas size in a Ctx, looks the name up in a table and runs the painter it finds.
// Painters work from back to front, so the order of calls inside them decides what hides what, and
// furniture is placed by fractions of the canvas so it scales with it. A false result means an
// unknown name or a picture that could not be drawn, and the canvas may then be part-painted. Worn
// pieces change inside their painters first and are greyed as a whole at the end.
constexpr float kPi = 3.14159265f;

Paint S(Color c) {
  return Paint::Solid(c);
}
// Both points have x = 0, so the colour changes with y alone: a at y0, b at y1. Callers pass
// canvas coordinates, not offsets within the shape being filled.
Paint V(float y0, Color a, float y1, Color b) {
  return Paint::Linear({0, y0}, a, {0, y1}, b);
}
Paint Hz(float x0, Color a, float x1, Color b) {
  return Paint::Linear({x0, 0}, a, {x1, 0}, b);
}

// The fade is measured by rx, so the shadow reaches full transparency at its left and right ends.
// Call it before the piece's own shapes, or it darkens them.
void Shadow(Canvas& c, float cx, float cy, float rx, float ry) {
  FillEllipse(c, cx, cy, rx, ry, Paint::Radial({cx, cy}, rx, Color{40, 25, 10, 90}, {0, 0, 0, 0}));
}

// A leaf from `base` towards angle `a` (radians, 0 = right, screen y down).
void Leaf(Canvas& c, Vec2 base, float a, float len, float width, Color col) {
  // The outline runs out along one side and back along the other. The sine makes the half-width 0
  // at both ends and widest at t = 0.5, where it is width / 2.
  Contour k;
  for (int i = 0; i <= 12; ++i) {
    float t = i / 12.f;
    float side = std::sin(t * kPi) * width * 0.5f;
    k.push_back({base.x + std::cos(a) * len * t - std::sin(a) * side,
                 base.y + std::sin(a) * len * t + std::cos(a) * side});
  }
  // The way back skips i = 12 and i = 0, since the tip and the base are already in the contour: 13
  // points out and 11 back give 24 with no duplicates.
  for (int i = 11; i > 0; --i) {
    float t = i / 12.f;
    float side = -std::sin(t * kPi) * width * 0.5f;
    k.push_back({base.x + std::cos(a) * len * t - std::sin(a) * side,
                 base.y + std::sin(a) * len * t + std::cos(a) * side});
  }
  // The gradient spans from len above the base down to the base whatever the angle, so a leaf that
  // leans sideways shows mainly the darker end.
  FillPolygon(c, k, V(base.y - len, Shade(col, 1.15f), base.y, Shade(col, 0.85f)));
}

// Draws the named emoji with its centre at (cx, cy), scaled by `longest`. An empty picture is the
// sign of failure: nothing is drawn and false goes back, which callers use to give up on the
// piece.
bool Emoji(Canvas& c, const EmojiArt& art, const std::string& name, float cx, float cy,
           float longest) {
  Canvas pic = art.DrawTrimmed(name, longest);
  if (pic.width() == 0) return false;
  Composite(c, pic, int(cx - pic.width() / 2.f), int(cy - pic.height() / 2.f));
  return true;
}

// Dust and scratches over a worn piece: colours drift towards grey.
void Wear(Canvas& c) {
  for (int y = 0; y < c.height(); ++y) {
    uint8_t* p = c.Row(y);
    for (int x = 0; x < c.width(); ++x, p += 4) {
      int g = (p[0] + p[1] + p[2]) / 3;
      // An even mix of each channel with the pixel's average: (200, 100, 60) has g = 120 and
      // becomes (160, 110, 90). Alpha, the fourth byte, is left alone, so the piece keeps its
      // outline.
      for (int k = 0; k < 3; ++k) p[k] = uint8_t((p[k] * 5 + g * 5) / 10);
    }
  }
  float w = c.width(), h = c.height();
  for (int i = 0; i < 5; ++i) {
    // (i * 3) % 5 gives 0, 3, 1, 4, 2, so the scratches step evenly to the right but jump up and
    // down, at 0.30, 0.57, 0.39, 0.66 and 0.48 of the height. Nothing is random, so equal input
    // gives equal marks.
    float x = w * (0.2f + 0.13f * i), y = h * (0.3f + 0.09f * ((i * 3) % 5));
    FillLine(c, {x, y}, {x + w * 0.08f, y + h * 0.03f}, std::max(1.5f, w / 140),
             S({60, 50, 40, 70}));
  }
}

// Holds references, so it must not outlive the call that built it. The painters unpack it by
// position as c, s, art, w, h, so a change in the order of the fields has to be made in each of
// those bindings too.
struct Ctx {
  Canvas& c;
  const Style& s;
  const EmojiArt& art;
  float w, h;
};

// Four legs under a top whose front edge is at `y`.
void Legs(Ctx& k, float x0, float x1, float y, float bottom, float t, Color col) {
  for (float x : {x0, x1 - t})
    FillRect(k.c, x, y, t, bottom - y, Hz(x, Shade(col, 1.1f), x + t, col));
}

bool Table(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.93f, w * 0.45f, h * 0.07f);
  Legs(k, w * 0.14f, w * 0.86f, h * 0.45f, h * 0.93f, w * 0.07f, Shade(m, 0.7f));
  // The dark slab reaches from 0.42 to 0.54 of the height and the lighter top, drawn next, ends at
  // 0.48. The strip left showing below it reads as the front edge.
  FillRoundRect(c, w * 0.03f, h * 0.42f, w * 0.94f, h * 0.12f, h * 0.05f, S(Shade(m, 0.72f)));
  FillRoundRect(c, w * 0.03f, h * 0.1f, w * 0.94f, h * 0.38f, h * 0.12f,
                V(h * 0.1f, Shade(m, 1.15f), h * 0.48f, m));
  // Marble is recognised by colour alone: red and green both above 220. Any style with such a pale
  // main colour gets veins, whatever its blue value.
  if (s.main.r > 220 && s.main.g > 220) {  // marble: a few veins
    for (int i = 0; i < 3; ++i)
      FillLine(c, {w * (0.15f + 0.25f * i), h * 0.15f}, {w * (0.3f + 0.25f * i), h * 0.42f},
               w / 160, S(WithAlpha(Shade(m, 0.75f), 120)));
  }
  // The cloth runs from 0.10 to 0.54, the top's back edge to the bottom of the front slab, so it
  // seems to hang over the edge.
  FillRect(c, w * 0.42f, h * 0.1f, w * 0.16f, h * 0.44f, S(WithAlpha(s.accent, 210)));
  FillEllipse(c, w * 0.5f, h * 0.27f, w * 0.06f, h * 0.05f, S(Shade(s.accent, 0.8f)));
  return true;
}

bool ChairSeat(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.93f, w * 0.44f, h * 0.08f);
  Legs(k, w * 0.12f, w * 0.88f, h * 0.45f, h * 0.93f, w * 0.09f, Shade(s.main, 0.72f));
  // The frame in the main colour goes down first. The accent cushion then covers it to 0.38 of the
  // height and leaves the part down to 0.50 visible.
  FillRoundRect(c, w * 0.06f, h * 0.3f, w * 0.88f, h * 0.2f, h * 0.08f, S(Shade(s.main, 0.8f)));
  FillRoundRect(c, w * 0.08f, h * 0.08f, w * 0.84f, h * 0.3f, h * 0.12f,
                V(h * 0.08f, Shade(s.accent, 1.05f), h * 0.38f, Shade(s.accent, 0.88f)));
  return true;
}

// Draws two posts and then either three slats or one padded panel between them. The accent colour
// is used only for the padding, so it has no effect when slats is true.
bool ChairBack(Ctx& k, bool slats) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  for (float x : {w * 0.1f, w * 0.78f})
    FillRoundRect(c, x, h * 0.05f, w * 0.12f, h * 0.9f, w * 0.05f,
                  Hz(x, Shade(m, 1.1f), x + w * 0.12f, Shade(m, 0.8f)));
  if (slats) {
    // All three slats share a gradient over the full height, so each lower one comes out a little
    // darker. They start at 0.14 of the width, inside the post that ends at 0.22, so no gap shows
    // at the joint.
    for (int i = 0; i < 3; ++i)
      FillRoundRect(c, w * 0.14f, h * (0.1f + 0.18f * i), w * 0.72f, h * 0.11f, h * 0.04f,
                    V(0, Shade(m, 1.1f), h, Shade(m, 0.85f)));
  } else {
    FillRoundRect(c, w * 0.1f, h * 0.05f, w * 0.8f, h * 0.42f, h * 0.14f,
                  V(h * 0.05f, Shade(m, 1.15f), h * 0.47f, Shade(m, 0.9f)));
    FillRoundRect(c, w * 0.2f, h * 0.13f, w * 0.6f, h * 0.24f, h * 0.1f, S(Shade(s.accent, 0.95f)));
  }
  return true;
}

bool Plant(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.95f, w * 0.38f, h * 0.04f);
  Color pot = s.worn ? Rgb(0x8A7A6A) : s.accent;
  // A style with an emoji name gets that picture as its greenery. An empty name selects the drawn
  // leaves, which take their colour from the main colour.
  if (!s.emoji.empty()) {
    if (!Emoji(c, art, s.emoji, w / 2, h * 0.42f, std::min(w * 0.9f, h * 0.6f))) return false;
  } else {
    Color leaf = s.main;
    int n = 11;
    for (int i = 0; i < n; ++i) {
      // Fans the leaves over the upper half: i = 0 gives -27 degrees, i = 5 gives -90, straight
      // up, and i = 10 gives -153. The angles are negative because y grows downwards.
      float a = -kPi * (0.15f + 0.7f * i / (n - 1));
      // The sine varies the length between 0.26 and 0.58 of the height in a fixed pattern. From a
      // base at 0.66 even the longest leaf stays below the top of the canvas.
      float len = h * (0.42f + 0.16f * std::sin(i * 1.7f));
      Leaf(c, {w / 2, h * 0.66f}, a, len, w * (s.worn ? 0.12f : 0.22f),
           i % 2 ? leaf : Shade(leaf, 0.85f));
    }
  }
  // The pot comes after the greenery so that it and its rim, which spans 0.61 to 0.68, hide the
  // point at 0.66 where the leaves meet.
  FillPolygon(
      c,
      {{w * 0.2f, h * 0.64f}, {w * 0.8f, h * 0.64f}, {w * 0.7f, h * 0.95f}, {w * 0.3f, h * 0.95f}},
      V(h * 0.64f, Shade(pot, 1.1f), h * 0.95f, Shade(pot, 0.8f)));
  FillRoundRect(c, w * 0.16f, h * 0.61f, w * 0.68f, h * 0.07f, h * 0.02f, S(Shade(pot, 1.15f)));
  return true;
}

bool Lamp(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.96f, w * 0.42f, h * 0.03f);
  // The glow lies behind the pole and shade, so it is painted before them. A worn lamp has none
  // and looks switched off.
  if (!s.worn)
    FillEllipse(
        c, w / 2, h * 0.2f, w * 0.5f, h * 0.16f,
        Paint::Radial({w / 2, h * 0.2f}, w * 0.5f, {255, 240, 190, 120}, {255, 240, 190, 0}));
  FillEllipse(c, w / 2, h * 0.95f, w * 0.3f, h * 0.025f, S(Rgb(0x4A4036)));
  FillRect(c, w * 0.47f, h * 0.25f, w * 0.06f, h * 0.7f,
           Hz(w * 0.47f, Rgb(0xB0A89C), w * 0.53f, Rgb(0x6A6258)));
  FillPolygon(c,
              {{w * 0.28f, h * 0.06f},
               {w * 0.72f, h * 0.06f},
               {w * 0.92f, h * 0.28f},
               {w * 0.08f, h * 0.28f}},
              V(h * 0.06f, Shade(s.main, 1.2f), h * 0.28f, Shade(s.main, 0.9f)));
  FillRect(c, w * 0.08f, h * 0.27f, w * 0.84f, h * 0.02f, S(Shade(s.main, 0.7f)));
  return true;
}

bool Rug(Ctx& k, bool mat) {
  auto& [c, s, art, w, h] = k;
  // The inset is taken from the height for both directions, which keeps the margin equal on all
  // four sides of a wide rug.
  float inset = mat ? h * 0.08f : h * 0.06f;
  FillRoundRect(c, inset, inset + h * 0.03f, w - 2 * inset, h - 2 * inset, h * 0.12f,
                S({40, 25, 10, 50}));
  FillRoundRect(c, inset, inset, w - 2 * inset, h - 2 * inset, h * 0.12f,
                V(inset, Shade(s.main, 1.08f), h - inset, Shade(s.main, 0.92f)));
  StrokeRoundRect(c, inset + h * 0.08f, inset + h * 0.08f, w - 2 * inset - h * 0.16f,
                  h - 2 * inset - h * 0.16f, h * 0.08f, std::max(2.f, h * 0.04f), S(s.accent));
  if (!mat) {
    float step = h * 0.22f;
    // The row counter is a float only because it shares y's declaration, hence the int cast. Odd
    // rows move right by half a step. On a 200 by 100 canvas the step is 22 and rows fall at y =
    // 30, 52 and 74, just under the limit of 75.
    for (float y = h * 0.3f, row = 0; y < h * 0.75f; y += step, ++row)
      for (float x = w * 0.18f + (int(row) % 2) * step / 2; x < w * 0.84f; x += step)
        FillPolygon(c, {{x, y - step / 3}, {x + step / 3, y}, {x, y + step / 3}, {x - step / 3, y}},
                    S(WithAlpha(s.accent, 150)));
  }
  return true;
}

bool Counter(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.95f, w * 0.48f, h * 0.05f);
  FillRect(c, w * 0.03f, h * 0.35f, w * 0.94f, h * 0.6f,
           V(h * 0.35f, m, h * 0.95f, Shade(m, 0.78f)));
  for (int i = 0; i < 4; ++i) {
    float x = w * (0.07f + 0.225f * i);
    StrokeRoundRect(c, x, h * 0.45f, w * 0.19f, h * 0.4f, h * 0.03f, std::max(2.f, h * 0.02f),
                    S(Shade(m, 0.7f)));
  }
  // The worktop spans the full width, past the cabinet's 0.03 margins, so it overhangs at both
  // ends.
  FillRoundRect(c, 0, h * 0.28f, w, h * 0.1f, h * 0.03f,
                V(h * 0.28f, Shade(s.accent, 1.05f), h * 0.38f, Shade(s.accent, 0.85f)));
  // The glass case of cakes on the counter's right half.
  float gx = w * 0.5f, gw = w * 0.45f, gy = h * 0.02f, gh = h * 0.27f;
  FillRoundRect(c, gx, gy, gw, gh, h * 0.04f, S({210, 235, 245, 150}));
  StrokeRoundRect(c, gx, gy, gw, gh, h * 0.04f, std::max(2.f, h * 0.015f), S({255, 255, 255, 220}));
  // A worn counter keeps the glass case but leaves it empty, so it also needs none of the cake
  // pictures to succeed.
  if (!s.worn) {
    const char* cakes[] = {"shortcake", "doughnut", "croissant"};
    // The cakes sit at 0.2, 0.5 and 0.8 of the case's width. The first one that cannot be drawn
    // ends the piece with false.
    for (int i = 0; i < 3; ++i)
      if (!Emoji(c, art, cakes[i], gx + gw * (0.2f + 0.3f * i), gy + gh * 0.58f, gh * 0.62f))
        return false;
  }
  return true;
}

bool Register(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  FillRoundRect(c, w * 0.08f, h * 0.5f, w * 0.84f, h * 0.42f, h * 0.06f,
                V(h * 0.5f, Shade(m, 1.1f), h * 0.92f, Shade(m, 0.8f)));
  FillPolygon(c,
              {{w * 0.2f, h * 0.22f},
               {w * 0.8f, h * 0.22f},
               {w * 0.88f, h * 0.52f},
               {w * 0.12f, h * 0.52f}},
              V(h * 0.22f, Shade(m, 1.2f), h * 0.52f, m));
  FillRoundRect(c, w * 0.3f, h * 0.04f, w * 0.4f, h * 0.2f, h * 0.03f, S(Rgb(0x2C3E50)));
  FillRect(c, w * 0.34f, h * 0.08f, w * 0.32f, h * 0.12f, S(Rgb(0x9BE7C4)));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      FillEllipse(c, w * (0.32f + 0.18f * i), h * (0.32f + 0.1f * j), w * 0.05f, h * 0.03f,
                  S(s.accent));
  FillRect(c, w * 0.2f, h * 0.7f, w * 0.6f, h * 0.04f, S(Shade(m, 0.65f)));
  // The short circuit skips the emoji when worn and reports success. Otherwise the result is
  // whether the emoji was drawn.
  return s.worn || Emoji(c, art, s.emoji, w * 0.8f, h * 0.76f, h * 0.22f);
}

bool Painting(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  // A wall piece has no floor shadow. This rectangle, shifted right and down from the frame, takes
  // its place.
  FillRect(c, w * 0.08f, h * 0.1f, w * 0.88f, h * 0.86f, S({40, 25, 10, 60}));
  FillRect(c, w * 0.04f, h * 0.04f, w * 0.88f, h * 0.86f,
           Hz(0, Shade(s.main, 1.15f), w, Shade(s.main, 0.8f)));
  float ix = w * 0.13f, iy = h * 0.14f, iw = w * 0.7f, ih = h * 0.66f;
  FillRect(c, ix, iy, iw, ih, V(iy, Shade(s.accent, 1.1f), iy + ih, Shade(s.accent, 0.9f)));
  if (s.worn) {
    // Covers the picture area with a flat dull colour and returns before the emoji, so a worn
    // painting needs no artwork.
    FillRect(c, ix, iy, iw, ih, S(Rgb(0xBDB5A8)));
    return true;
  }
  // The clip is canvas state, so it is released on success and failure alike. That is why the
  // result is stored in ok instead of being returned at once.
  c.SetClip({int(ix), int(iy), int(iw), int(ih)});
  bool ok = Emoji(c, art, s.emoji, ix + iw / 2, iy + ih / 2, std::min(iw, ih) * 0.8f);
  c.ResetClip();
  return ok;
}

bool Menu(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color wood = s.worn ? Rgb(0x7A6E62) : Rgb(0x9C6B3F);
  Shadow(c, w / 2, h * 0.95f, w * 0.4f, h * 0.04f);
  // The two legs spread from 0.2 and 0.8 at the top to 0.08 and 0.92 at the floor. They precede
  // the board so that it covers their upper ends.
  FillLine(c, {w * 0.2f, h * 0.1f}, {w * 0.08f, h * 0.95f}, w * 0.06f, S(Shade(wood, 0.8f)));
  FillLine(c, {w * 0.8f, h * 0.1f}, {w * 0.92f, h * 0.95f}, w * 0.06f, S(Shade(wood, 0.8f)));
  FillRoundRect(c, w * 0.1f, h * 0.06f, w * 0.8f, h * 0.66f, w * 0.05f, S(wood));
  FillRect(c, w * 0.16f, h * 0.11f, w * 0.68f, h * 0.56f, S(s.main));
  // Bars stand in for written lines. Even ones are 0.52 of the width and odd ones 0.40, so they
  // look like text of uneven length.
  for (int i = 0; i < 4; ++i)
    FillRoundRect(c, w * 0.24f, h * (0.2f + 0.11f * i), w * (i % 2 ? 0.4f : 0.52f), h * 0.035f,
                  h * 0.015f, S(WithAlpha(s.accent, 220)));
  if (!s.worn) Emoji(c, art, "hot-beverage", w * 0.7f, h * 0.56f, h * 0.14f);
  return true;
}

// Paints kitchen units that share a body and a worktop. The fridge returns early because it has
// neither, and any kind other than fridge, stove or sink falls through to the prep counter.
bool Appliance(Ctx& k, const std::string& kind) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.96f, w * 0.46f, h * 0.04f);
  if (kind == "fridge") {
    FillRoundRect(c, w * 0.06f, h * 0.02f, w * 0.88f, h * 0.93f, w * 0.1f,
                  Hz(w * 0.06f, Shade(m, 1.1f), w * 0.94f, Shade(m, 0.82f)));
    FillRect(c, w * 0.06f, h * 0.36f, w * 0.88f, h * 0.015f, S(Shade(m, 0.65f)));
    for (float y : {h * 0.16f, h * 0.48f})
      FillRoundRect(c, w * 0.74f, y, w * 0.07f, h * 0.14f, w * 0.03f, S(s.accent));
    return true;
  }
  // The worktop height, from which the things standing on it are placed. The stove's is higher up
  // the canvas, at 0.3 against 0.4.
  float top = kind == "stove" ? h * 0.3f : h * 0.4f;
  FillRect(c, w * 0.04f, top, w * 0.92f, h * 0.96f - top, V(top, m, h * 0.96f, Shade(m, 0.8f)));
  FillRoundRect(c, 0, top - h * 0.06f, w, h * 0.08f, h * 0.02f,
                S(Shade(m, kind == "prep" ? 1.2f : 0.7f)));
  if (kind == "stove") {
    FillRoundRect(c, w * 0.14f, h * 0.48f, w * 0.72f, h * 0.36f, h * 0.04f, S(Rgb(0x33302C)));
    FillRoundRect(c, w * 0.2f, h * 0.54f, w * 0.6f, h * 0.22f, h * 0.03f,
                  S(s.worn ? Rgb(0x555049) : Rgb(0xF2A65A)));
    for (int i = 0; i < 4; ++i)
      FillEllipse(c, w * (0.2f + 0.2f * i), h * 0.4f, w * 0.035f, w * 0.035f, S(s.accent));
    // With top at 0.3 the pot is centred at 0.13 of the height and sized 0.26, so it reaches
    // exactly from the canvas top to 0.26, with its foot on the worktop that begins at 0.24.
    if (!s.worn && !Emoji(c, art, "pot-of-food", w * 0.35f, top - h * 0.17f, h * 0.26f))
      return false;
  } else if (kind == "sink") {
    for (int i = 0; i < 2; ++i)
      StrokeRoundRect(c, w * (0.1f + 0.42f * i), h * 0.52f, w * 0.38f, h * 0.38f, h * 0.03f,
                      std::max(2.f, h * 0.015f), S(Shade(m, 0.7f)));
    FillEllipse(c, w * 0.5f, top - h * 0.05f, w * 0.3f, h * 0.04f, S(Rgb(0x9FB4C0)));
    Color tap = Rgb(0xC8D0D6);
    // The last argument is a height, not an end position: 0.4 - 0.1 = 0.3, so the tap runs from
    // 0.06 to 0.36 and ends inside the basin, which is centred at 0.35.
    FillRect(c, w * 0.47f, h * 0.06f, w * 0.06f, top - h * 0.1f, S(tap));
    FillRoundRect(c, w * 0.47f, h * 0.05f, w * 0.22f, h * 0.06f, h * 0.03f, S(tap));
    FillRect(c, w * 0.64f, h * 0.08f, w * 0.04f, h * 0.08f, S(tap));
  } else {  // prep counter with a board and vegetables
    for (int i = 0; i < 3; ++i)
      StrokeRoundRect(c, w * (0.08f + 0.29f * i), h * 0.5f, w * 0.26f, h * 0.38f, h * 0.03f,
                      std::max(2.f, h * 0.015f), S(Shade(m, 0.7f)));
    FillRoundRect(c, w * 0.15f, top - h * 0.16f, w * 0.45f, h * 0.12f, h * 0.03f, S(Rgb(0xD9B48A)));
    if (!s.worn) {
      if (!Emoji(c, art, "carrot", w * 0.3f, top - h * 0.17f, h * 0.18f)) return false;
      if (!Emoji(c, art, "bread", w * 0.75f, top - h * 0.15f, h * 0.2f)) return false;
    }
  }
  return true;
}

bool Shelves(Ctx& k, bool books) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.96f, w * 0.46f, h * 0.03f);
  FillRect(c, w * 0.04f, h * 0.04f, w * 0.92f, h * 0.92f, Hz(0, m, w, Shade(m, 0.8f)));
  FillRect(c, w * 0.1f, h * 0.09f, w * 0.8f, h * 0.82f, S(Shade(m, 0.6f)));
  static const uint32_t spines[] = {0xD9534F, 0x5B8FC9, 0xF0C24B, 0x5BAA6A,
                                    0x9A7BC4, 0xE59AA6, 0x7CCBB0};
  // Books get four rows and jars three. The row height divides the back panel's 0.82 of the
  // height, so the last board ends up at the panel's bottom edge, at 0.91.
  int rows = books ? 4 : 3;
  float rowH = h * 0.82f / rows;
  for (int r = 0; r < rows; ++r) {
    float base = h * 0.09f + rowH * (r + 1);
    FillRect(c, w * 0.06f, base - h * 0.025f, w * 0.88f, h * 0.03f, S(Shade(m, 1.15f)));
    // On a worn unit the odd rows stay empty: the second and fourth of a bookshelf, the second of
    // a jar shelf. The board is drawn before this check, so it is still there.
    if (s.worn && r % 2) continue;
    float x = w * 0.13f;
    // Only an item's left edge is tested, so the last one may pass 0.82. In the second row of
    // books it starts at 0.76 and ends at 0.86, still inside the back panel's edge at 0.90. Wider
    // items would need a lower limit.
    for (int i = 0; x < w * 0.82f; ++i) {
      // The r * 3 shifts the start of the colour cycle, so the rows begin at entries 0, 3, 6 and 2
      // and neighbouring rows do not line up.
      Color col = Rgb(spines[(r * 3 + i) % 7]);
      if (books) {
        // Width and height repeat every three books, and r moves the widths along by one per row.
        // This gives a varied look that is the same on every run.
        float bw = w * (0.06f + 0.02f * ((i + r) % 3)), bh = rowH * (0.62f + 0.08f * (i % 3));
        FillRect(c, x, base - h * 0.025f - bh, bw, bh,
                 Hz(x, Shade(col, 1.1f), x + bw, Shade(col, 0.85f)));
        x += bw + w * 0.01f;
      } else {
        float jw = w * 0.13f, jh = rowH * 0.55f;
        FillRoundRect(c, x, base - h * 0.025f - jh, jw, jh, jw * 0.25f, S(WithAlpha(col, 200)));
        FillRect(c, x + jw * 0.1f, base - h * 0.025f - jh - jh * 0.12f, jw * 0.8f, jh * 0.15f,
                 S(s.accent));
        x += jw + w * 0.05f;
      }
    }
  }
  return true;
}

bool Parasol(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.95f, w * 0.42f, h * 0.05f);
  // Pole and table come before the canopy, which hides the top of the pole. The tabletop then
  // covers the pole's lower end.
  FillRect(c, w * 0.485f, h * 0.2f, w * 0.03f, h * 0.55f, S(Rgb(0xE6E2DA)));
  // The table under the parasol.
  FillRect(c, w * 0.46f, h * 0.72f, w * 0.08f, h * 0.22f, S(Rgb(0x8A8A8A)));
  FillEllipse(c, w / 2, h * 0.7f, w * 0.32f, h * 0.07f,
              V(h * 0.63f, Rgb(0xFFFFFF), h * 0.77f, Rgb(0xD9D4CA)));
  Contour canopy;
  for (int i = 0; i <= 24; ++i) {
    // Angles from pi to 2 pi have a negative sine, which is up on the screen, so the points trace
    // the top half of an ellipse from 0.30 up to 0.08 of the height. Closing the polygon gives the
    // straight lower edge.
    float a = kPi + kPi * i / 24.f;
    canopy.push_back({w / 2 + std::cos(a) * w * 0.48f, h * 0.3f + std::sin(a) * h * 0.22f});
  }
  FillPolygon(c, canopy, V(h * 0.08f, Shade(s.main, 1.15f), h * 0.3f, Shade(s.main, 0.9f)));
  // Steps by two through six equal sectors, colouring the first, third and fifth. Each is a
  // triangle from the top of the canopy to two points on the same ellipse, so its outer side is a
  // straight chord inside the curve.
  for (int i = 0; i < 6; i += 2) {
    float a0 = kPi + kPi * i / 6.f, a1 = kPi + kPi * (i + 1) / 6.f;
    FillPolygon(c,
                {{w / 2, h * 0.08f},
                 {w / 2 + std::cos(a0) * w * 0.48f, h * 0.3f + std::sin(a0) * h * 0.22f},
                 {w / 2 + std::cos(a1) * w * 0.48f, h * 0.3f + std::sin(a1) * h * 0.22f}},
                S(WithAlpha(s.accent, 230)));
  }
  FillEllipse(c, w / 2, h * 0.08f, w * 0.03f, w * 0.03f, S(Rgb(0xE6E2DA)));
  return true;
}

bool Flowerbox(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color wood = s.worn ? Rgb(0x7A6E62) : Rgb(0xB07A4A);
  Shadow(c, w / 2, h * 0.95f, w * 0.46f, h * 0.06f);
  // Flowers reach down to 0.57 of the height and the leaves start at 0.55, while the box begins at
  // 0.50. Drawing the box last plants both in it. A worn box keeps its leaves but has no flowers.
  if (!s.worn)
    for (int i = 0; i < 4; ++i)
      if (!Emoji(c, art, s.emoji, w * (0.16f + 0.22f * i), h * 0.32f, h * 0.5f)) return false;
  for (int i = 0; i < 7; ++i)
    Leaf(c, {w * (0.1f + 0.13f * i), h * 0.55f}, -kPi * 0.5f, h * 0.3f, w * 0.06f, Rgb(0x4E9A52));
  FillRect(c, w * 0.04f, h * 0.5f, w * 0.92f, h * 0.44f,
           V(h * 0.5f, Shade(wood, 1.1f), h * 0.94f, Shade(wood, 0.8f)));
  for (int i = 1; i < 3; ++i)
    FillRect(c, w * 0.04f, h * (0.5f + 0.14f * i), w * 0.92f, h * 0.015f, S(Shade(wood, 0.7f)));
  return true;
}

bool Sofa(Ctx& k, bool single) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.94f, w * 0.48f, h * 0.05f);
  FillRoundRect(c, w * 0.08f, h * 0.06f, w * 0.84f, h * 0.52f, h * 0.14f,
                V(h * 0.06f, Shade(m, 1.12f), h * 0.58f, Shade(m, 0.9f)));
  int seats = single ? 1 : 2;
  // The cushions share 0.72 of the width. With two seats each gets 0.36 and is drawn 0.02
  // narrower, which leaves a thin gap between them.
  float sw = w * 0.72f / seats;
  for (int i = 0; i < seats; ++i)
    FillRoundRect(c, w * 0.14f + sw * i + w * 0.01f, h * 0.48f, sw - w * 0.02f, h * 0.2f, h * 0.07f,
                  V(h * 0.48f, Shade(m, 1.18f), h * 0.68f, Shade(m, 0.95f)));
  FillRoundRect(c, w * 0.1f, h * 0.64f, w * 0.8f, h * 0.2f, h * 0.06f, S(Shade(m, 0.8f)));
  float aw = single ? w * 0.16f : w * 0.12f;
  // The arms follow the cushions and the front panel so that they overlap their ends. The right
  // arm is placed from its outer edge, 0.98 less its own width, so both margins stay equal for
  // either arm width.
  for (float ax : {w * 0.02f, w * 0.98f - aw})
    FillRoundRect(c, ax, h * 0.3f, aw, h * 0.56f, aw * 0.45f,
                  Hz(ax, Shade(m, 1.05f), ax + aw, Shade(m, 0.82f)));
  for (float lx : {w * 0.12f, w * 0.84f})
    FillRect(c, lx, h * 0.84f, w * 0.04f, h * 0.1f, S(Rgb(0x4A3020)));
  if (!s.worn)
    FillRoundRect(c, w * 0.2f, h * 0.28f, w * (single ? 0.3f : 0.18f), h * 0.22f, h * 0.08f,
                  S(s.accent));
  return true;
}

bool CoffeeTable(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.92f, w * 0.46f, h * 0.08f);
  Legs(k, w * 0.12f, w * 0.88f, h * 0.5f, h * 0.92f, w * 0.05f, Shade(s.accent, 0.9f));
  FillRoundRect(c, w * 0.03f, h * 0.18f, w * 0.94f, h * 0.36f, h * 0.12f,
                V(h * 0.18f, Shade(s.main, 1.15f), h * 0.54f, Shade(s.main, 0.88f)));
  FillRoundRect(c, w * 0.03f, h * 0.46f, w * 0.94f, h * 0.1f, h * 0.04f, S(Shade(s.main, 0.7f)));
  // Same rule as the register: a worn table carries no cup and succeeds without one.
  return s.worn || Emoji(c, art, "teacup-without-handle", w * 0.35f, h * 0.22f, h * 0.28f);
}

bool Fireplace(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Color m = s.main;
  Shadow(c, w / 2, h * 0.96f, w * 0.48f, h * 0.04f);
  FillRect(c, w * 0.06f, h * 0.16f, w * 0.88f, h * 0.8f,
           V(h * 0.16f, m, h * 0.96f, Shade(m, 0.8f)));
  for (int r = 0; r < 7; ++r)
    for (int i = 0; i < 6; ++i) {
      // Odd rows shift by 0.075, half of a brick's 0.15 width, to give a running bond.
      float bx = w * (0.06f + 0.15f * i + (r % 2) * 0.075f), by = h * (0.18f + 0.11f * r);
      StrokeRect(c, bx, by, w * 0.15f, h * 0.11f, std::max(1.f, w / 300),
                 S(WithAlpha(Shade(m, 0.7f), 150)));
    }
  FillRoundRect(c, 0, h * 0.08f, w, h * 0.1f, h * 0.02f, S(s.accent));
  Contour arch = RoundRectContour(w * 0.26f, h * 0.42f, w * 0.48f, h * 0.54f, w * 0.2f);
  // The dark opening is filled over the bricks, so the courses need no gap for it. A worn
  // fireplace stops here, with no fire and no need of the emoji.
  FillPolygon(c, arch, S(Rgb(0x2A2320)));
  if (s.worn) return true;
  FillEllipse(c, w / 2, h * 0.85f, w * 0.25f, h * 0.12f,
              Paint::Radial({w / 2, h * 0.85f}, w * 0.25f, {255, 170, 60, 160}, {255, 170, 60, 0}));
  return Emoji(c, art, s.emoji, w / 2, h * 0.76f, h * 0.3f);
}

bool CatBed(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.85f, w * 0.48f, h * 0.12f);
  // Three ellipses, each smaller than the last: the outer rim, the dark inner wall and the
  // cushion. Each must follow the larger one or it would be covered.
  FillEllipse(c, w / 2, h * 0.6f, w * 0.47f, h * 0.32f,
              V(h * 0.28f, Shade(s.main, 1.1f), h * 0.92f, Shade(s.main, 0.8f)));
  FillEllipse(c, w / 2, h * 0.5f, w * 0.36f, h * 0.2f, S(Shade(s.main, 0.7f)));
  FillEllipse(c, w / 2, h * 0.53f, w * 0.32f, h * 0.15f, S(s.accent));
  return true;
}

bool Window(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  FillRoundRect(c, 0, 0, w, h, h * 0.05f, S(Rgb(0xFFFFFF)));
  float ix = w * 0.06f, iy = h * 0.08f, iw = w * 0.88f, ih = h * 0.8f;
  FillRect(c, ix, iy, iw, ih, V(iy, Rgb(0x7EC8F0), iy + ih, Rgb(0xD8F1FF)));
  // The hills are centred below the pane, at 1.10 and 1.15 of its height, so that only their tops
  // show. Without the clip their lower parts would spill over the frame.
  c.SetClip({int(ix), int(iy), int(iw), int(ih)});
  FillEllipse(c, ix + iw * 0.3f, iy + ih * 1.1f, iw * 0.5f, ih * 0.45f, S(s.accent));
  FillEllipse(c, ix + iw * 0.8f, iy + ih * 1.15f, iw * 0.45f, ih * 0.5f, S(Shade(s.accent, 0.88f)));
  FillEllipse(c, ix + iw * 0.78f, iy + ih * 0.25f, ih * 0.12f, ih * 0.12f, S(Rgb(0xFFF3B0)));
  c.ResetClip();
  // The bars, curtains and sill are drawn after the clip is released, because the curtains and
  // sill extend beyond the pane.
  FillRect(c, w * 0.49f, iy, w * 0.02f, ih, S(Rgb(0xFFFFFF)));
  FillRect(c, ix, h * 0.47f, iw, h * 0.03f, S(Rgb(0xFFFFFF)));
  for (float cx : {0.f, w * 0.82f})
    FillRoundRect(c, cx, 0, w * 0.18f, h * 0.98f, w * 0.04f,
                  Hz(cx, Rgb(0xF7B6A8), cx + w * 0.18f, Rgb(0xE08E7E)));
  // Starts 2 pixels left of the canvas and ends 2 past the right, so the sill has no visible ends.
  FillRect(c, -2, h * 0.9f, w + 4, h * 0.1f, S(Rgb(0xE6DCCF)));
  return true;
}

bool Rubbish(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  Shadow(c, w / 2, h * 0.8f, w * 0.4f, h * 0.12f);
  // Three copies of one emoji, shrinking from 0.50 to 0.42 to 0.34 of the height, with the middle
  // one set lower so that the heap looks uneven.
  for (int i = 0; i < 3; ++i)
    if (!Emoji(c, art, s.emoji, w * (0.25f + 0.25f * i), h * (0.5f + 0.1f * (i % 2)),
               h * (0.5f - 0.08f * i)))
      return false;
  return true;
}

// The sign over a locked area: the cost is written on its lower half by the game.
bool Marker(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  FillRoundRect(c, w * 0.06f, h * 0.36f, w * 0.88f, h * 0.6f, h * 0.2f, S({40, 25, 10, 70}));
  FillRoundRect(c, w * 0.04f, h * 0.32f, w * 0.92f, h * 0.6f, h * 0.2f,
                V(h * 0.32f, s.main, h * 0.92f, Shade(s.main, 0.9f)));
  StrokeRoundRect(c, w * 0.04f, h * 0.32f, w * 0.92f, h * 0.6f, h * 0.2f, std::max(3.f, h * 0.03f),
                  S(s.accent));
  // Centred at 0.22 and 0.42 long, the emoji can reach down to 0.43 while the plate begins at
  // 0.32, so it overlaps the plate's top edge and must be drawn after it.
  if (!Emoji(c, art, s.emoji, w / 2, h * 0.22f, h * 0.42f)) return false;
  return Emoji(c, art, "star", w * 0.2f, h * 0.62f, h * 0.3f);
}

// A café guest or waiter: the style's person emoji standing on a soft shadow, so it reads as
// someone on the floor rather than a sticker.
bool Person(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  FillEllipse(c, w * 0.5f, h * 0.93f, w * 0.36f, h * 0.05f, S({40, 25, 10, 60}));
  return Emoji(c, art, s.emoji, w / 2, h * 0.48f, std::min(w, h) * 0.98f);
}

// The waiting ring: a thick white band the game fills round and tints.
bool Ring(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  const float r = std::min(w, h) * 0.5f;
  FillEllipse(c, w / 2, h / 2, r, r, S({255, 255, 255, 255}));
  // The hole: knocked out by painting transparent pixels over the middle.
  const float hole = r * 0.55f;
  for (int y = 0; y < c.height(); ++y) {
    uint8_t* p = c.Row(y);
    for (int x = 0; x < c.width(); ++x, p += 4) {
      const float dx = x + 0.5f - w / 2, dy = y + 0.5f - h / 2;
      // Writes zeros straight into the pixels, alpha included, because painting a transparent
      // colour over the white disc would leave it white. The 0.5 offsets measure from pixel
      // centres, which keeps the hole centred.
      if (dx * dx + dy * dy < hole * hole) p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return true;
}

// A speech bubble: a rounded card with a tail at the bottom.
bool Bubble(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  FillRoundRect(c, w * 0.03f, h * 0.06f, w * 0.94f, h * 0.7f, h * 0.3f, S({40, 25, 10, 50}));
  FillRoundRect(c, w * 0.02f, h * 0.02f, w * 0.94f, h * 0.7f, h * 0.3f, S(s.main));
  // The tail starts at 0.70 while the card ends at 0.72. The overlap in one colour hides the
  // joint.
  FillPolygon(c, {{w * 0.42f, h * 0.7f}, {w * 0.58f, h * 0.7f}, {w * 0.46f, h * 0.98f}}, S(s.main));
  return true;
}

// One emoji filling the picture (moods over an NPC's head, the dishes the café serves).
bool Face(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  // Sized by the shorter side so the picture fits either way. There is no fallback, so a name that
  // cannot be drawn makes the piece fail.
  return Emoji(c, art, s.emoji, w / 2, h / 2, std::min(w, h));
}

// A room's floor with its back wall; the terrace has a fence and a lawn edge instead.
bool Floor(Ctx& k) {
  auto& [c, s, art, w, h] = k;
  bool open = s.floor == "deck";
  // The indoor wall is a fifth of the height but at most 190 pixels: a canvas 800 high gets 160,
  // one 1200 high gets 190.
  float wallH = open ? h * 0.1f : std::min(h * 0.2f, 190.f);
  Color base = s.main, acc = s.accent;
  FillRect(c, 0, 0, w, h, S(s.trim));
  // The plain floor under the patterns. It shows through the gaps between boards and forms every
  // second checker tile, and a floor name with no branch below simply keeps it.
  FillRect(c, 0, wallH, w, h - wallH, V(wallH, Shade(base, 0.9f), h, Shade(base, 1.04f)));
  if (s.floor == "planks" || s.floor == "deck") {
    // Pattern sizes are in pixels, not fractions, so a larger room gets more boards rather than
    // bigger ones.
    float ph = open ? 56 : 44;
    for (float y = wallH, row = 0; y < h; y += ph, ++row) {
      // Indoor boards are 300, 340 or 380 long depending on the row. A deck board is longer than
      // the canvas is wide, so a row shows one seam at most.
      float bw = open ? w + 10 : 300 + float(int(row) % 3) * 40;
      // Each row starts at or left of the edge, by row * 137 wrapped to the board length, so the
      // row is covered from x = 0 and the seams are staggered. Row 1 indoors starts at -137, row 3
      // at -(411 - 300) = -111.
      for (float x = -std::fmod(row * 137.f, bw); x < w; x += bw) {
        // A repeatable shade per board, taken from its position. Row 0 at x = 300 gives 27 % 4 = 3
        // and f = 1.04. A board that starts at a negative x can give a negative remainder: row 1
        // at -137 gives -7 % 4 = -3 and f = 0.84.
        float f = 0.94f + 0.1f * float((int(x) / 11 + int(row) * 5) % 4) / 3.f;
        FillRect(c, x + 2, y + 2, bw - 4, ph - 4,
                 V(y, Shade(base, f * 1.05f), y + ph, Shade(base, f * 0.95f)));
      }
    }
  } else if (s.floor == "herring") {
    float u = 60;
    // Starts one unit above the floor and left of the canvas so that the slanted pieces leave no
    // bare edge. What lands on the wall area is painted over later, so the wall has to come after
    // the pattern.
    for (float y = wallH - u, row = 0; y < h + u; y += u, ++row)
      for (float x = -u * 2 + float(int(row) % 2) * u; x < w + u; x += u * 2) {
        FillPolygon(c, {{x, y}, {x + u, y + u}, {x + u, y + u * 1.5f}, {x, y + u * 0.5f}},
                    S(Shade(base, 1.05f)));
        FillPolygon(
            c, {{x + u, y + u}, {x + u * 2, y}, {x + u * 2, y + u * 0.5f}, {x + u, y + u * 1.5f}},
            S(Shade(base, 0.92f)));
      }
  } else if (s.floor == "checker") {
    float u = 80;
    // Draws only the accent tiles. Odd rows start one tile in, and the step of two tiles leaves
    // the base colour between them.
    for (float y = wallH, row = 0; y < h; y += u, ++row)
      for (float x = float(int(row) % 2) * u; x < w; x += u * 2) FillRect(c, x, y, u, u, S(acc));
  } else if (s.floor == "carpet") {
    for (float y = wallH + 30; y < h; y += 60)
      for (float x = float(int(y) % 120 ? 30 : 60); x < w; x += 60)
        FillEllipse(c, x, y, 5, 5, S(WithAlpha(Shade(base, 0.85f), 160)));
  }
  if (open) {
    FillRect(c, 0, 0, w, wallH, V(0, Shade(acc, 1.1f), wallH, Shade(acc, 0.9f)));
    for (float x = 10; x < w; x += 70) {
      // Each picket runs from 0.05 to 1.35 of the fence height, so it stands in front of the
      // deck's far edge and must be drawn after the boards.
      FillRoundRect(c, x, wallH * 0.05f, 22, wallH * 1.3f, 10, S(s.wall));
      FillRect(c, x + 2, wallH * 1.25f, 18, 6, S(Shade(s.trim, 0.8f)));
    }
    FillRect(c, 0, wallH * 0.45f, w, 14, S(s.trim));
  } else {
    FillRect(c, 0, 0, w, wallH, V(0, Shade(s.wall, 1.04f), wallH, Shade(s.wall, 0.95f)));
    for (float x = 40; x < w; x += 90)
      FillRect(c, x, 0, 26, wallH, S(WithAlpha(Shade(s.wall, 0.9f), 120)));
    // The skirting board's 18 pixels end exactly at the floor line. The faint strip below is the
    // shadow it throws on the floor.
    FillRect(c, 0, wallH - 18, w, 18, V(wallH - 18, Shade(s.trim, 1.1f), wallH, s.trim));
    FillRect(c, 0, wallH, w, 10, S({40, 25, 10, 40}));
  }
  // Room edges: a thin darker line so neighbouring rooms read as separate spaces.
  StrokeRect(c, 0, 0, w, h, 6, S(WithAlpha(Shade(s.trim, 0.7f), 200)));
  return true;
}

}  // namespace

// Entry point. The canvas must already have its final size, because the painters take all their
// measures from it. After a false return the canvas should not be used as a finished piece, since
// painters can stop halfway.
bool PaintPiece(const std::string& painter, Canvas& c, const Style& s, const EmojiArt& art) {
  Ctx k{c, s, art, float(c.width()), float(c.height())};
  // Built on the first call and kept. Entries hold no canvas or style, as those arrive through the
  // Ctx on each call. Painters with an extra argument are wrapped in lambdas to fit the common
  // signature, and several names may share one painter: the four person names differ only in what
  // their style supplies.
  static const std::map<std::string, std::function<bool(Ctx&)>> painters = {
      {"floor", Floor},
      {"counter", Counter},
      {"register", Register},
      {"painting", Painting},
      {"menu", Menu},
      {"table", Table},
      {"chair_seat", ChairSeat},
      {"chair_back", [](Ctx& k) { return ChairBack(k, false); }},
      {"garden_back", [](Ctx& k) { return ChairBack(k, true); }},
      {"plant", Plant},
      {"lamp", Lamp},
      {"mat", [](Ctx& k) { return Rug(k, true); }},
      {"rug", [](Ctx& k) { return Rug(k, false); }},
      {"stove", [](Ctx& k) { return Appliance(k, "stove"); }},
      {"fridge", [](Ctx& k) { return Appliance(k, "fridge"); }},
      {"sink", [](Ctx& k) { return Appliance(k, "sink"); }},
      {"prep", [](Ctx& k) { return Appliance(k, "prep"); }},
      {"shelf", [](Ctx& k) { return Shelves(k, false); }},
      {"bookshelf", [](Ctx& k) { return Shelves(k, true); }},
      {"parasol", Parasol},
      {"flowerbox", Flowerbox},
      {"sofa", [](Ctx& k) { return Sofa(k, false); }},
      {"armchair", [](Ctx& k) { return Sofa(k, true); }},
      {"coffee_table", CoffeeTable},
      {"fireplace", Fireplace},
      {"cat_bed", CatBed},
      {"window", Window},
      {"rubbish", Rubbish},
      {"marker", Marker},
      {"person", Person},
      {"personside", Person},
      {"personsit", Person},
      {"personsitside", Person},
      {"ring", Ring},
      {"bubble", Bubble},
      {"face", Face},
      {"dish", Face},
  };
  auto it = painters.find(painter);
  if (it == painters.end()) return false;
  if (!it->second(k)) return false;
  // Reached only after a complete paint, and it covers every piece, including those whose painter
  // never looks at s.worn.
  if (s.worn) Wear(c);
  return true;
}

}  // namespace cg::home
