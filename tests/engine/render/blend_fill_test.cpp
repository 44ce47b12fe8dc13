// Translucent fills on the software renderer's own surface give the pixels SDL's blend fill
// gives: over a busy picture, at every alpha, for fractional, clipped, off-screen and
// letterboxed rectangles, on both 32-bit screen formats.
#include "engine/backend/blend_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl_render_device.h"

namespace eng {
namespace {

// Width and height of the test surface in pixels. The cases further down spell out 96 and rely on
// it: a clip starting at x 120 is off the surface only while the side stays below that.
constexpr int kBfSide = 96;

// Owns a surface, a software renderer drawing into it, and a device on top. If a creation step
// fails, device stays null, so callers check device before drawing or reading pixels. The direct
// flag is the one difference between the two screens a test compares.
struct BfScreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> device;
  BfScreen(uint32_t format, bool direct) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kBfSide, kBfSide, 32, format);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return;
    device = std::make_unique<SdlRenderDevice>(renderer);
    device->SetTargetSurface(surface);
    device->SetFastFillsEnabled(direct);
  }
  ~BfScreen() {
    // Members are destroyed after the destructor body, so without this reset the device would
    // outlive the renderer and surface it was given. The renderer goes before the surface it draws
    // into.
    device.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Every pixel of the surface, the unused byte of a window-like format left out.
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out;
    // The top byte of RGB888 holds no colour, so its content may differ between two equal pictures
    // and must not count.
    const uint32_t mask = surface->format->format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFF : ~0u;
    for (int y = 0; y < surface->h; ++y) {
      // Pitch is in bytes and may exceed the width times four, so the row offset is added before
      // the cast to 32-bit pixels.
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                    static_cast<size_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x) out.push_back(row[x] & mask);
    }
    return out;
  }
};

// Something other than one colour below the fills: every channel value turns up.
std::shared_ptr<Texture> BfBackdrop() {
  // The factors 7 and 13 are odd, so red and green each run through all 256 values every 256
  // pixels, wrapping in the cast. Every third pixel is opaque, the others vary from 0 to 250:
  // pixel 4 becomes 28, 57, 251 with alpha 4.
  auto img = std::make_shared<Image>();
  img->width = img->height = 64;
  img->rgba.resize(64 * 64 * 4);
  for (int i = 0; i < 64 * 64; ++i) {
    img->rgba[i * 4 + 0] = static_cast<uint8_t>(i * 7);
    img->rgba[i * 4 + 1] = static_cast<uint8_t>(i * 13 + 5);
    img->rgba[i * 4 + 2] = static_cast<uint8_t>(255 - i % 256);
    img->rgba[i * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 255 : i % 251);
  }
  return std::make_shared<Texture>(img);
}

struct BfFill {
  float x, y, w, h;
  uint8_t r, g, b, a;
  std::optional<RectInt> clip = std::nullopt;
};

// Draws one rectangle as two triangles sharing the diagonal from top left to bottom right. The
// backdrop passes a texture; fills pass an empty reference, leaving just the vertex colour.
void BfQuad(SdlRenderDevice& d, const TextureRef& ref, float x, float y, float w, float h,
            uint8_t r, uint8_t g, uint8_t b, uint8_t a, const RectInt* clip) {
  const Vertex v[4] = {{x, y, r, g, b, a, 0, 0},
                       {x, y + h, r, g, b, a, 0, 1},
                       {x + w, y + h, r, g, b, a, 1, 1},
                       {x + w, y, r, g, b, a, 1, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  d.DrawTriangles(ref, v, idx, clip);
}

// One frame: the backdrop over the whole game screen, then the fills in order.
void BfFrame(BfScreen& s, const TextureRef& backdrop, const std::vector<BfFill>& fills,
             const RectInt& screen) {
  // Quads are given relative to the game screen, so the backdrop starts at 0, 0 even when the
  // screen itself starts at 8, 13.
  s.device->SetScreenRect(screen);
  s.device->BeginFrame(Color::Rgba8(10, 200, 40));
  BfQuad(*s.device, backdrop, 0, 0, float(screen.width), float(screen.height), 255, 255, 255, 255,
         nullptr);
  for (const BfFill& f : fills)
    BfQuad(*s.device, TextureRef{}, f.x, f.y, f.w, f.h, f.r, f.g, f.b, f.a,
           f.clip ? &*f.clip : nullptr);
  s.device->EndFrame();
}

// Draws the same frame twice, once with fast fills on and once with them off, and demands
// identical pixels without tolerance. Rounding that is off by one in a single channel fails the
// case.
TEST(BlendFill, GivesThePixelsOfSdlsBlendFill) {
  struct Case {
    std::string name;
    RectInt screen;
    std::vector<BfFill> fills;
  };
  const RectInt whole{0, 0, kBfSide, kBfSide};
  // The 0.4 wide fill at 50.5 ends at 50.9, inside one pixel, which tests how edges are rounded.
  // The letterboxed screen ends at 79 across and 83 down, leaving bars on all four sides that must
  // match as well.
  const Case cases[] = {
      {"a panel's dim over everything", whole, {{0, 0, 96, 96, 0, 0, 0, 140}}},
      {"two dims, then a coloured one",
       whole,
       {{0, 0, 96, 96, 0, 0, 0, 64},
        {0, 0, 96, 96, 0, 0, 0, 140},
        {5, 5, 80, 80, 250, 120, 3, 200}}},
      {"every alpha from none to full",
       whole,
       {{0, 0, 96, 96, 255, 255, 255, 0},
        {0, 0, 31, 96, 200, 10, 90, 1},
        {31, 0, 33, 96, 20, 220, 90, 127},
        {64, 0, 32, 96, 90, 10, 230, 254},
        {10, 40, 76, 8, 77, 66, 55, 255}}},
      {"fractional corners and sizes, odd widths",
       whole,
       {{3.7f, 2.2f, 40.9f, 17.5f, 255, 0, 128, 90},
        {50.5f, 60.99f, 0.4f, 0.4f, 0, 255, 0, 200},
        {11, 70, 1, 9, 40, 40, 250, 180}}},
      {"partly off the screen",
       whole,
       {{-20.5f, -7, 50, 40, 10, 20, 30, 100}, {80, 85, 60, 60, 1, 2, 3, 150}}},
      {"clipped", whole, {{0, 0, 96, 96, 0, 0, 0, 140, RectInt{12, 20, 33, 41}}}},
      {"clipped to nothing", whole, {{0, 0, 96, 96, 0, 0, 0, 140, RectInt{120, 20, 10, 10}}}},
      {"letterboxed game screen",
       RectInt{8, 13, 71, 70},
       {{0, 0, 71, 70, 0, 0, 0, 140}, {-5, 60, 90, 30, 200, 100, 0, 99, RectInt{2, 3, 60, 64}}}},
  };
  TextureRef backdrop;
  backdrop.texture = BfBackdrop();
  for (uint32_t format : {uint32_t{SDL_PIXELFORMAT_ARGB8888}, uint32_t{SDL_PIXELFORMAT_RGB888}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (format == SDL_PIXELFORMAT_RGB888 ? " (window format)" : ""));
      // New screens for each case, so no pixels carry over from the one before.
      BfScreen direct(format, true), sdl(format, false);
      ASSERT_TRUE(direct.device && sdl.device);
      // Without this check an unsupported format could let the test pass by comparing SDL's fill
      // with itself.
      ASSERT_TRUE(BlendFillSupported(direct.surface));
      BfFrame(direct, backdrop, c.fills, c.screen);
      BfFrame(sdl, backdrop, c.fills, c.screen);
      const std::vector<uint32_t> got = direct.Pixels(), want = sdl.Pixels();
      int differing = 0, first = -1;
      // The increment runs for each differing pixel, but its old value is 0 just once, so first
      // keeps the earliest index. Index 200 is reported as 8,2, since rows are 96 wide.
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && differing++ == 0) first = int(i);
      EXPECT_EQ(differing, 0) << "first at " << first % kBfSide << "," << first / kBfSide << ": "
                              << std::hex << (first >= 0 ? got[first] : 0) << " against "
                              << (first >= 0 ? want[first] : 0);
    }
  }
}

// Same pixel size as the supported formats but another channel order. BlendFill called on it
// anyway must leave the pixels alone.
TEST(BlendFill, LeavesSurfacesItCannotDrawToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_TRUE(s);
  EXPECT_FALSE(BlendFillSupported(s));
  EXPECT_FALSE(BlendFillSupported(nullptr));
  // A raw pixel value, stored as it is. Black at alpha 200 over the whole surface would darken it,
  // so an unchanged first pixel shows that nothing was drawn there.
  SDL_FillRect(s, nullptr, 0x11223344);
  BlendFill(s, SDL_Rect{0, 0, 8, 8}, 0, 0, 0, 200);
  EXPECT_EQ(static_cast<uint32_t*>(s->pixels)[0], 0x11223344u);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eng
