#pragma once
// JPEG pictures made in the test (libjpeg's encoder).
#include <stdio.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "engine/render/sprite.h"
#include "tests/engine/assets/png_fixture.h"

namespace eng::testutil {

// `src` (alpha ignored) as a JPEG: `chroma` 1 is full colour, 2 halves it both ways (row groups
// 16 high); progressive streams are several scans.
inline std::vector<uint8_t> EncodeJpeg(const Image& src, int chroma = 1, bool progressive = false,
                                       int quality = 90) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(src.width);
  c.image_height = static_cast<JDIMENSION>(src.height);
  c.input_components = 4;
  c.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = chroma;
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < src.height; ++y) {
    JSAMPROW row = const_cast<uint8_t*>(src.rgba.data()) + static_cast<size_t>(y) * src.width * 4;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

// A picture with detail everywhere (so every band of a shared-out decode, and every pixel of a
// close look, has its own pixels to get right) as a JPEG.
inline std::vector<uint8_t> EncodeJpeg(int w, int h, int chroma, bool progressive) {
  Image src = PatternImage(w, h);
  for (size_t i = 0; i < src.rgba.size(); i += 4) src.rgba[i + 2] ^= static_cast<uint8_t>(i * 7);
  return EncodeJpeg(src, chroma, progressive);
}

// A smooth picture (colour changing slowly across it), whose reduced decodes look like it.
inline Image GradientImage(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = static_cast<uint8_t>(128 + (x - y) * 100 / (w + h));
      p[3] = 255;
    }
  return img;
}

}  // namespace eng::testutil
