#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "tests/engine/assets/png_fixture.h"

namespace eng {
namespace {

using testutil::Bytes;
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
