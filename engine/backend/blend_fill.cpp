/*
 * Blends one colour over a rectangle of a 32-bit surface by treating each pair of pixels as a
 * single 64-bit number. BlendFill checks the surface, cuts the area to it, premultiplies the
 * colour once, then scales what is below and adds the colour row by row. The channels are spread
 * over 16-bit lanes for the multiplication, so they cannot spill into each other.
 */
#include "engine/backend/blend_fill.h"

#include <SDL.h>

#include <cstring>

namespace eng {

namespace {

// x / 255 for every 16-bit lane of `x` (each lane at most 255 * 255), exactly.
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
constexpr uint64_t kOnes = 0x0001000100010001ull;

// With the largest lane, 65025, this is (65025 + 254 + 1) >> 8 = 255. The sum, 65280, still fits
// in 16 bits, so nothing carries into the next lane.
inline uint64_t DivideLanes(uint64_t x) {
  return ((x + ((x >> 8) & kLanes) + kOnes) >> 8) & kLanes;
}

// Two pixels: every channel c becomes c * inva / 255 + add's channel.
inline uint64_t Blend2(uint64_t two, uint64_t inva, uint64_t add) {
  const uint64_t low = DivideLanes((two & kLanes) * inva);
  const uint64_t high = DivideLanes(((two >> 8) & kLanes) * inva);
  // The addition cannot overflow a channel: the scaled part is at most 255 - a and the
  // premultiplied part at most a.
  return (low | (high << 8)) + add;
}

inline unsigned Mul255(unsigned a, unsigned b) {
  return a * b / 255;
}

}  // namespace

bool BlendFillSupported(const SDL_Surface* s) {
  return s && s->format &&
         (s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
          s->format->format == SDL_PIXELFORMAT_RGB888) &&
         !SDL_MUSTLOCK(s);
}

void BlendFill(SDL_Surface* s, const SDL_Rect& area, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!BlendFillSupported(s)) return;
  const SDL_Rect whole{0, 0, s->w, s->h};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&area, &whole, &cut)) return;
  // SDL premultiplies the colour once and scales what is below by (255 - a) / 255.
  const uint32_t add =
      (uint32_t{a} << 24) | (Mul255(r, a) << 16) | (Mul255(g, a) << 8) | Mul255(b, a);
  const uint64_t add2 = (uint64_t{add} << 32) | add;
  const uint64_t inva = 255u - a;
  auto* base = static_cast<uint8_t*>(s->pixels);
  for (int y = cut.y; y < cut.y + cut.h; ++y) {
    uint8_t* row = base + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(cut.x) * 4;
    int n = cut.w;
    for (; n >= 2; n -= 2, row += 8) {
      uint64_t two;
      // memcpy is used because a row may start at an address that is not a multiple of 8, as it
      // can with an odd cut.x.
      std::memcpy(&two, row, 8);
      two = Blend2(two, inva, add2);
      std::memcpy(row, &two, 8);
    }
    if (n) {
      uint32_t one;
      std::memcpy(&one, row, 4);
      // The last pixel of an odd width sits in the low half; the high half is zero and `add`
      // leaves it zero, so the narrowing loses nothing.
      one = static_cast<uint32_t>(Blend2(one, inva, add));
      std::memcpy(row, &one, 4);
    }
  }
}

}  // namespace eng
