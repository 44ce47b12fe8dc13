#pragma once
// A translucent fill straight into a 32-bit surface whose alpha (or unused byte) is the top one
// (ARGB8888, XRGB8888): the same pixels as SDL's software blend fill, two pixels at a time. The
// panels' full-screen dims are such fills, and SDL's own loop costs several times more.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace eng {

// Whether the fast fill can draw into `surface`.
bool BlendFillSupported(const SDL_Surface* surface);

// Blends colour (r, g, b) at alpha `a` over `area` (surface pixels, cut to the surface) as
// SDL_BLENDMODE_BLEND does; an unsupported surface is left as it is.
void BlendFill(SDL_Surface* surface, const SDL_Rect& area, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a);

}  // namespace eng
