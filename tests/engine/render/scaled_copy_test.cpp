// The software renderer's pre-scaled copies: a quad drawn from a copy shows the same pixels as
// SDL stretching it at every draw, and copies go when their picture changes or dies, when unused,
// and past the byte budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/sdl_render_device.h"

namespace eng {
namespace {

constexpr int kScreenSide = 128;

// An offscreen software renderer with its device: what the player's screen would show.
struct ScScreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> device;
  // nullopt: limits for the screen's size, as the game gets them. `format`: the screen's pixels,
  // as the offscreen screen has them unless a window's surface has others.
  explicit ScScreen(std::optional<ScaledCopyCache::Limits> limits = std::nullopt,
                    uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenSide, kScreenSide, 32, format);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) device = std::make_unique<SdlRenderDevice>(renderer, limits);
  }
  ~ScScreen() {
    device.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// A picture with a different colour in every pixel, transparent and half transparent bands, so
// that a sampling shift shows; `invert` turns its colours round.
std::shared_ptr<Texture> ScPattern(int w, int h, bool opaque = false, bool invert = false) {
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  img->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<uint8_t>((x + y) % 2 ? 230 : 20);
      if (invert)
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(255 - p[i]);
      p[3] = opaque ? 255 : (x % 5 == 0 ? 0 : (y % 4 == 0 ? 128 : 255));
    }
  img->opaque = opaque;
  return std::make_shared<Texture>(img);
}

struct ScQuad {
  float x, y, w, h;                      // screen pixels
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // swapped for mirroring
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// One frame: a clear, then the quad in the batcher's shape (a, b, c) (a, c, d).
void ScDraw(SdlRenderDevice& d, const TextureRef& ref, const ScQuad& q,
            const RectInt* clip = nullptr) {
  d.BeginFrame(Color::Rgba8(30, 90, 160));
  Vertex v[4];
  const float xs[4] = {q.x, q.x, q.x + q.w, q.x + q.w}, ys[4] = {q.y, q.y + q.h, q.y + q.h, q.y};
  const float us[4] = {q.u0, q.u0, q.u1, q.u1}, vs[4] = {q.v0, q.v1, q.v1, q.v0};
  for (int i = 0; i < 4; ++i) v[i] = Vertex{xs[i], ys[i], q.r, q.g, q.b, q.a, us[i], vs[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  d.DrawTriangles(ref, v, idx, clip);
}

Image ScShot(SdlRenderDevice& d) {
  std::optional<Image> img = d.ReadPixels({0, 0, kScreenSide, kScreenSide});
  return img ? std::move(*img) : Image{};
}

int ScMaxDifference(const Image& a, const Image& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return worst;
}

// Outside `keep` the clear colour, as a clip leaves it.
void ScClearOutside(Image& img, const RectInt& keep) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (x >= keep.x && x < keep.x + keep.width && y >= keep.y && y < keep.y + keep.height)
        continue;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = 30;
      p[1] = 90;
      p[2] = 160;
    }
}

bool ScShowsSomething(const Image& img) {
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    if (img.rgba[i] != 30 || img.rgba[i + 1] != 90 || img.rgba[i + 2] != 160) return true;
  return false;
}

// Draws `frames` identical frames, ending each; the last one's pixels.
Image ScFrames(SdlRenderDevice& d, const TextureRef& ref, const ScQuad& q, int frames,
               const RectInt* clip = nullptr) {
  Image shot;
  for (int i = 0; i < frames; ++i) {
    ScDraw(d, ref, q, clip);
    shot = ScShot(d);
    d.EndFrame();
  }
  return shot;
}

TEST(ScaledCopy, DrawsWhatSdlStretchingDraws) {
  struct Case {
    std::string name;
    int pw, ph;
    bool opaque, linear;
    ScQuad quad;
    std::optional<RectInt> clip;
  };
  const Case cases[] = {
      {"scaled up", 16, 12, false, true, {10.3f, 7.6f, 40.4f, 30.2f}, {}},
      {"scaled down", 40, 36, false, true, {50, 50, 13, 9}, {}},
      {"mirrored across and scaled", 16, 12, false, true, {20, 20, 48, 36, 1, 0, 0, 1}, {}},
      {"mirrored upside down, own size", 16, 12, false, true, {5, 60, 16, 12, 0, 1, 1, 0}, {}},
      {"tinted", 16, 12, false, true, {10, 10, 64, 48, 0, 0, 1, 1, 200, 120, 60}, {}},
      {"half alpha", 16, 12, false, true, {10, 10, 64, 48, 0, 0, 1, 1, 255, 255, 255, 128}, {}},
      {"partly off the screen", 16, 12, false, true, {-13.5f, 100, 48, 36}, {}},
      {"clipped", 16, 12, false, true, {8, 8, 64, 48}, RectInt{24, 16, 40, 30}},
      {"nearest sampling", 16, 12, false, false, {3, 3, 51, 37}, {}},
      {"part of the picture", 32, 32, false, true, {30, 30, 50, 70, 0.25f, 0.5f, 0.75f, 1}, {}},
      {"opaque, half alpha and tint",
       16,
       12,
       true,
       true,
       {0, 0, 90, 70, 0, 0, 1, 1, 90, 200, 255, 160},
       {}},
      {"opaque, copied", 16, 12, true, true, {12, 40, 100, 33}, {}},
  };
  for (uint32_t format :
       {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " on " + SDL_GetPixelFormatName(format));
      ScScreen cached(std::nullopt, format), plain(std::nullopt, format);
      ASSERT_TRUE(cached.device && plain.device) << SDL_GetError();
      plain.device->SetScaledCopiesEnabled(false);
      TextureRef ref{ScPattern(c.pw, c.ph, c.opaque), nullptr, c.linear};
      const RectInt* clip = c.clip ? &*c.clip : nullptr;
      // A clipped quad shows the part of the whole quad inside the clip. (SDL, stretching only
      // that part, rounds it to whole picture pixels and shifts and squeezes it a little.)
      Image want = ScFrames(*plain.device, ref, c.quad, 3);
      if (clip) ScClearOutside(want, *clip);
      ASSERT_TRUE(ScShowsSomething(want));
      // The first frame stretches as always, the second makes the copy, the third draws from it
      // (and bakes a steady tint into a second one), the fourth draws from the tinted one.
      for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        Image got = ScFrames(*cached.device, ref, c.quad, 1, clip);
        if (frame == 1 && clip) continue;  // SDL's own stretch of the clipped part
        EXPECT_LE(ScMaxDifference(got, want), 2);
      }
      EXPECT_EQ(cached.device->stats().scaledCopies, 1);
      const bool tinted = (c.quad.r & c.quad.g & c.quad.b & c.quad.a) != 255;
      EXPECT_EQ(cached.device->stats().scaledCopyBytes,
                (tinted ? 2u : 1u) * size_t(c.quad.w) * size_t(c.quad.h) * 4);
      EXPECT_EQ(plain.device->stats().scaledCopies, 0);
    }
}

// A fade changes the alpha every frame: drawn from the untinted copy, never baked.
TEST(ScaledCopy, AFadeIsDrawnFromTheUntintedCopy) {
  ScScreen cached, plain;
  ASSERT_TRUE(cached.device && plain.device);
  plain.device->SetScaledCopiesEnabled(false);
  TextureRef ref{ScPattern(16, 12), nullptr, true};
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    ScQuad quad{10, 10, 64, 48};
    quad.a = static_cast<uint8_t>(255 - frame * 20);
    EXPECT_LE(ScMaxDifference(ScFrames(*cached.device, ref, quad, 1),
                              ScFrames(*plain.device, ref, quad, 1)),
              2);
    EXPECT_EQ(cached.device->stats().scaledCopyBytes, frame == 0 ? 0u : size_t(64) * 48 * 4);
  }
}

TEST(ScaledCopy, ASizeChangingEveryFrameIsNeverCopied) {
  ScScreen screen;
  ASSERT_TRUE(screen.device);
  TextureRef ref{ScPattern(16, 12), nullptr, true};
  for (int frame = 0; frame < 30; ++frame) {
    ScFrames(*screen.device, ref, {10, 10, 40.f + float(frame), 30.f + float(frame) * 0.75f}, 1);
    EXPECT_EQ(screen.device->stats().scaledCopies, 0);
  }
}

// Zoomed in so far that a picture is bigger than the screen: only part of it shows, and it is
// stretched at each draw rather than kept whole.
TEST(ScaledCopy, NoCopyIsBiggerThanTheScreen) {
  ScScreen screen;
  ASSERT_TRUE(screen.device);
  TextureRef ref{ScPattern(16, 12), nullptr, true};
  Image shot = ScFrames(*screen.device, ref, {-20, -10, kScreenSide + 8, kScreenSide + 2}, 3);
  EXPECT_TRUE(ScShowsSomething(shot));
  EXPECT_EQ(screen.device->stats().scaledCopies, 0);
  ScFrames(*screen.device, ref, {-20, -10, kScreenSide - 8, kScreenSide + 2}, 3);
  EXPECT_EQ(screen.device->stats().scaledCopies, 1);
}

// A picture whose pixels change shows the new pixels at once, and its old copies go; one that
// dies takes its copies with it.
TEST(ScaledCopy, NewPixelsShowAndDeadPicturesTakeTheirCopies) {
  ScScreen screen, plain;
  ASSERT_TRUE(screen.device && plain.device);
  plain.device->SetScaledCopiesEnabled(false);
  auto texture = ScPattern(16, 12);
  TextureRef ref{texture, nullptr, true};
  const ScQuad quad{10, 10, 64, 48};
  ScFrames(*screen.device, ref, quad, 3);
  ASSERT_EQ(screen.device->stats().scaledCopies, 1);
  const size_t oneCopy = screen.device->stats().scaledCopyBytes;
  EXPECT_EQ(oneCopy, size_t(64) * 48 * 4);

  texture->SetImage(ScPattern(16, 12, false, true)->image());
  Image want = ScFrames(*plain.device, ref, quad, 1);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_LE(ScMaxDifference(ScFrames(*screen.device, ref, quad, 1), want), 1);
    EXPECT_LE(screen.device->stats().scaledCopies, 1);
  }
  EXPECT_EQ(screen.device->stats().scaledCopyBytes, oneCopy);

  ref = {};
  texture.reset();
  screen.device->BeginFrame(Color::Black());
  screen.device->EndFrame();
  EXPECT_EQ(screen.device->stats().scaledCopies, 0);
  EXPECT_EQ(screen.device->stats().scaledCopyBytes, 0u);
}

TEST(ScaledCopy, UnusedCopiesGoAfterTheIdleFrames) {
  ScaledCopyCache::Limits limits;
  limits.idleFrames = 10;
  ScScreen screen(limits);
  ASSERT_TRUE(screen.device);
  TextureRef ref{ScPattern(16, 12), nullptr, true};
  ScFrames(*screen.device, ref, {10, 10, 64, 48}, 2);
  ASSERT_EQ(screen.device->stats().scaledCopies, 1);
  for (int frame = 1; frame <= 10; ++frame) {
    screen.device->BeginFrame(Color::Black());
    screen.device->EndFrame();
    EXPECT_EQ(screen.device->stats().scaledCopies, frame < 10 ? 1 : 0) << frame;
  }
}

// Over the budget the least recently drawn copy goes first; a copy bigger than the whole budget
// or the largest allowed is never made, and the quad still shows.
TEST(ScaledCopy, TheBudgetDropsTheLeastRecentlyUsedFirst) {
  ScaledCopyCache::Limits limits;
  limits.budgetBytes = 3 * 20 * 20 * 4;  // three 20 x 20 copies
  ScScreen screen(limits);
  ASSERT_TRUE(screen.device);
  auto a = ScPattern(8, 8), b = ScPattern(8, 8), c = ScPattern(8, 8), d = ScPattern(8, 8);
  SdlRenderDevice& dev = *screen.device;
  Vertex v[4];
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // A frame drawing the given pictures side by side at 20 x 20.
  auto frame = [&](std::initializer_list<const std::shared_ptr<Texture>*> pictures) {
    dev.BeginFrame(Color::Black());
    float x = 0;
    for (auto* p : pictures) {
      const float xs[4] = {x, x, x + 20, x + 20}, ys[4] = {0, 20, 20, 0};
      const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
      for (int i = 0; i < 4; ++i) v[i] = Vertex{xs[i], ys[i], 255, 255, 255, 255, us[i], vs[i]};
      dev.DrawTriangles(TextureRef{*p, nullptr, true}, v, idx, nullptr);
      x += 21;
    }
    dev.EndFrame();
  };
  frame({&a, &b, &c});
  frame({&a, &b, &c});
  ASSERT_EQ(dev.stats().scaledCopies, 3);
  frame({&b, &c, &d});  // a not drawn: d is seen
  frame({&b, &c, &d});  // d's copy pushes out a, the least recently drawn
  EXPECT_EQ(dev.stats().scaledCopies, 3);
  EXPECT_EQ(dev.stats().scaledCopyBytes, limits.budgetBytes);
  frame({&a, &c, &d});
  frame({&a, &c, &d});  // a back in, b out
  EXPECT_EQ(dev.stats().scaledCopies, 3);

  constexpr size_t kJustTooSmall = 64 * 48 * 4 - 1;
  for (ScaledCopyCache::Limits tooSmall :
       {ScaledCopyCache::Limits{.budgetBytes = kJustTooSmall},
        ScaledCopyCache::Limits{.maxCopyBytes = kJustTooSmall}}) {
    ScScreen tight(tooSmall);
    ASSERT_TRUE(tight.device);
    TextureRef ref{ScPattern(16, 12), nullptr, true};
    Image shot = ScFrames(*tight.device, ref, {10, 10, 64, 48}, 3);
    EXPECT_EQ(tight.device->stats().scaledCopies, 0);
    EXPECT_TRUE(ScShowsSomething(shot));
  }
}

}  // namespace
}  // namespace eng
