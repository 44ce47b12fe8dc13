#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "tests/engine/assets/jpeg_fixture.h"
#include "tests/engine/assets/png_fixture.h"

namespace eng {
namespace {

using testutil::Bytes;
using testutil::EncodeJpeg;
using testutil::EncodePng;
using testutil::PatternImage;

TEST(DecodeImage, PngGivesStraightRgbaTopRowFirst) {
  Image src = PatternImage(5, 4);
  src.rgba[3] = 0;  // a fully transparent pixel keeps its colour (straight alpha)
  auto img = DecodeImage(EncodePng(src));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 5);
  EXPECT_EQ(img->height, 4);
  EXPECT_EQ(img->rgba, src.rgba);
  EXPECT_FALSE(img->opaque);  // a PNG may be see-through: the renderer blends it
}

TEST(DecodeImage, JpegDecodesToTheRightSizeAndColour) {
  // A flat orange picture through SDL_image's JPEG writer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 120, 20, 255));
  std::vector<uint8_t> jpeg(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
  ASSERT_EQ(IMG_SaveJPG_RW(s, rw, 0, 95), 0) << IMG_GetError();
  jpeg.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);

  auto img = DecodeImage(jpeg);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 16);
  EXPECT_EQ(img->height, 8);
  EXPECT_NEAR(img->rgba[0], 240, 6);
  EXPECT_NEAR(img->rgba[1], 120, 6);
  EXPECT_NEAR(img->rgba[2], 20, 6);
  EXPECT_EQ(img->rgba[3], 255);
  EXPECT_TRUE(img->opaque);  // a JPEG has no transparency: the renderer may copy it
}

TEST(DecodeImage, RefusesWhatIsNotAPictureOrTooLarge) {
  std::vector<uint8_t> png = EncodePng(PatternImage(4, 4));
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> wide = EncodePng(PatternImage(kMaxImageSide + 1, 1));
  ASSERT_FALSE(wide.empty());
  std::vector<uint8_t> gif = Bytes("GIF89a\x01\x00\x01\x00");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}},    {"text", Bytes("hello")},
               {"cut PNG", cut}, {"too wide", wide},
               {"GIF", gif},     {"JPEG header only", {0xFF, 0xD8, 0xFF, 0xD9}}};
  for (auto& c : cases) {
    LogCapture cap;
    EXPECT_FALSE(DecodeImage(c.bytes)) << c.what;
    EXPECT_GE(cap.Count(LogLevel::Warning), 1u) << c.what;
  }
}

TEST(DecodeImage, BigJpegSharedOutAmongDecodersGivesTheSamePixelsAsOne) {
  struct Case {
    const char* what;
    int chroma;
    bool progressive;
    size_t keep;  // bytes kept of the stream (0: all)
  } cases[] = {
      {"full colour", 1, false, 0},
      {"halved colour", 2, false, 0},
      {"progressive", 1, true, 0},
      // A stream cut short: the decoders fill the missing rows the same way.
      {"cut short", 2, false, 30000},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> jpeg = EncodeJpeg(97, 700, c.chroma, c.progressive);
    if (c.keep) {
      ASSERT_LT(c.keep, jpeg.size()) << c.what;
      jpeg.resize(c.keep);
    }
    auto one = DecodeImage(jpeg, 1);
    ASSERT_TRUE(one) << c.what;
    ASSERT_EQ(one->width, 97);
    ASSERT_EQ(one->height, 700);
    for (int threads : {2, 3, 7}) {
      auto shared = DecodeImage(jpeg, threads);
      ASSERT_TRUE(shared) << c.what << ", " << threads << " decoders";
      EXPECT_EQ(shared->width, 97);
      EXPECT_EQ(shared->height, 700);
      EXPECT_TRUE(shared->rgba == one->rgba) << c.what << ", " << threads << " decoders";
    }
  }
}

TEST(DecodeImage, DamageInAnyBandRefusesTheWholePicture) {
  // A frame header that the stream's later markers contradict is fatal to every decoder; one
  // that fails must fail the picture, not leave a band of garbage in it.
  std::vector<uint8_t> jpeg = EncodeJpeg(64, 600, 1, false);
  std::vector<uint8_t> twoFrames = jpeg;
  // A second frame header in the scan data: libjpeg refuses it as soon as it reaches it.
  const size_t at = jpeg.size() * 3 / 4;
  const uint8_t sof[] = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x02, 0x58, 0x00, 0x40, 0x01, 0x01};
  std::copy(std::begin(sof), std::end(sof), twoFrames.begin() + static_cast<long>(at));
  for (int threads : {1, 3}) {
    LogCapture cap;
    auto img = DecodeImage(twoFrames, threads);
    EXPECT_FALSE(img) << threads << " decoders";
    EXPECT_GE(cap.Count(LogLevel::Warning), 1u);
  }
}

// A JPEG asked for at least some size comes out at the smallest of libjpeg's scales that is
// still that big (sides rounded up), and looks like the full picture shrunk; PNGs and JPEGs
// with nothing to spare come out whole.
TEST(DecodeImage, ReducedJpegIsTheSmallestScaleStillAsBigAsAsked) {
  struct Case {
    const char* what;
    int w, h, minW, minH;
    int wantW, wantH;
    bool png;
  } cases[] = {
      {"a quarter fits exactly", 720, 1280, 180, 320, 180, 320, false},
      {"an eighth", 720, 1280, 90, 160, 90, 160, false},
      {"sides rounded up", 721, 1281, 180, 320, 181, 321, false},
      {"one side decides", 720, 1280, 360, 10, 360, 640, false},
      {"just over a half: whole", 720, 1280, 361, 320, 720, 1280, false},
      {"no size asked: whole", 720, 1280, 0, 0, 720, 1280, false},
      {"a PNG is never reduced", 720, 1280, 180, 320, 720, 1280, true},
  };
  for (const Case& c : cases) {
    Image src = testutil::GradientImage(c.w, c.h);
    std::vector<uint8_t> bytes = c.png ? EncodePng(src) : EncodeJpeg(src);
    DecodeOptions options{.minWidth = c.minW, .minHeight = c.minH};
    int w = 0, h = 0;
    ASSERT_TRUE(DecodedSize(bytes, options, &w, &h)) << c.what;
    EXPECT_EQ(w, c.wantW) << c.what;
    EXPECT_EQ(h, c.wantH) << c.what;
    auto img = DecodeImage(bytes, options);
    ASSERT_TRUE(img) << c.what;
    ASSERT_EQ(img->width, c.wantW) << c.what;
    ASSERT_EQ(img->height, c.wantH) << c.what;
    EXPECT_EQ(img->opaque, !c.png) << c.what;
    // The same picture: each pixel is the colour of its patch of the original.
    const float fx = float(c.w) / float(c.wantW), fy = float(c.h) / float(c.wantH);
    int worst = 0;
    for (int y = 0; y < img->height; y += 7)
      for (int x = 0; x < img->width; x += 5) {
        const int sx = std::min(c.w - 1, int((float(x) + 0.5f) * fx));
        const int sy = std::min(c.h - 1, int((float(y) + 0.5f) * fy));
        for (int k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(int(img->rgba[(size_t(y) * img->width + x) * 4 + k]) -
                                           int(src.rgba[(size_t(sy) * c.w + sx) * 4 + k])));
      }
    EXPECT_LE(worst, 12) << c.what;
  }
}

TEST(DecodeImage, ACancelledDecodeGivesNothingAndLogsNothing) {
  std::vector<uint8_t> jpeg = EncodeJpeg(256, 700, 1, false);
  std::vector<uint8_t> progressive = EncodeJpeg(256, 700, 1, true);
  std::atomic<bool> cancel{true};
  for (const auto* bytes : {&jpeg, &progressive})
    for (int threads : {1, 3}) {
      LogCapture cap;
      EXPECT_FALSE(DecodeImage(*bytes, DecodeOptions{.threads = threads, .cancel = &cancel}));
      EXPECT_EQ(cap.Count(LogLevel::Warning), 0u);
    }
  cancel = false;
  EXPECT_TRUE(DecodeImage(jpeg, DecodeOptions{.cancel = &cancel}));
}

TEST(Texture, IdsAreUniqueAndReplacingPixelsBumpsTheVersion) {
  auto a = Sprite::FromImage(PatternImage(2, 2), "a");
  auto b = Sprite::FromImage(PatternImage(2, 2), "b");
  EXPECT_NE(a->texture->id(), b->texture->id());
  EXPECT_NE(a->texture->id(), 0u);
  EXPECT_EQ(a->size(), (Vec2{0.02f, 0.02f}));
  uint32_t v = a->texture->version();
  a->texture->Release();
  EXPECT_GT(a->texture->version(), v);
  EXPECT_EQ(a->texture->width(), 0);
}

}  // namespace
}  // namespace eng
