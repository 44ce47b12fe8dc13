// The photo PNG encoder: what it writes decodes to the same colours, opaque, at every size.
#include <gtest/gtest.h>

#include "engine/render/png_write.h"

namespace eng {
namespace {

TEST(PhotoPng, DecodesToTheSameColoursOpaque) {
  for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {64, 129}}) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Alpha gets pattern bytes too: pixel 0 is 0, 37, 74 with alpha 111, so an encoder that kept
    // alpha would fail the check for 255. The i / 5 term keeps rows from repeating every 256
    // bytes.
    for (size_t i = 0; i < img.rgba.size(); ++i)
      img.rgba[i] = static_cast<uint8_t>((i * 37 + i / 5) % 256);
    // zlib's level 0 stores without compressing, 1 is fastest and 9 smallest; the pixels must not
    // depend on it.
    for (int level : {0, 1, 9}) {
      auto png = EncodePhotoPng(img, {.zlibLevel = level});
      ASSERT_TRUE(png) << w << "x" << h;
      auto back = DecodeImage(*png);
      ASSERT_TRUE(back);
      ASSERT_EQ(back->width, w);
      ASSERT_EQ(back->height, h);
      for (size_t p = 0; p < static_cast<size_t>(w) * h; ++p) {
        ASSERT_EQ(back->rgba[p * 4], img.rgba[p * 4]) << p;
        ASSERT_EQ(back->rgba[p * 4 + 1], img.rgba[p * 4 + 1]) << p;
        ASSERT_EQ(back->rgba[p * 4 + 2], img.rgba[p * 4 + 2]) << p;
        ASSERT_EQ(back->rgba[p * 4 + 3], 255) << p;
      }
    }
  }
  // A default image holds no pixels, so the encoder returns no PNG.
  EXPECT_FALSE(EncodePhotoPng(Image{}));
}

}  // namespace
}  // namespace eng
