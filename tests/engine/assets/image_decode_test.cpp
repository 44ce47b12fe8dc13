#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdio.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <cstdlib>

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

// A tall picture with detail everywhere (so every band has its own pixels to get right) as a
// JPEG: `chroma` 1 is full colour, 2 halves it both ways (the row groups are 16 high and the
// upsampler reads rows across a band's edge); progressive streams are several scans.
std::vector<uint8_t> EncodeJpeg(int w, int h, int chroma, bool progressive) {
  Image src = PatternImage(w, h);
  for (size_t i = 0; i < src.rgba.size(); i += 4) src.rgba[i + 2] ^= static_cast<uint8_t>(i * 7);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 4;
  c.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = chroma;
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < h; ++y) {
    JSAMPROW row = src.rgba.data() + static_cast<size_t>(y) * w * 4;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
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
