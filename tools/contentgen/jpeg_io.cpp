/*
 * Compresses a canvas to JPEG in memory, with libjpeg's fatal errors turned into a jump back into
 * EncodeJpeg, which then cleans up and returns an empty vector.
 */
#include "jpeg_io.h"

#include <setjmp.h>
#include <stdio.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <cstdlib>

namespace cg {

namespace {

struct ErrorJump {
  // Must stay the first member: Fail casts the pointer to it back to the whole ErrorJump.
  jpeg_error_mgr mgr;
  jmp_buf back;
};

// libjpeg does not expect error_exit to return, and its default one ends the process, so this
// jumps out instead.
void Fail(j_common_ptr info) {
  longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Canvas& c, int quality) {
  jpeg_compress_struct info;
  ErrorJump error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = Fail;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.back)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  const std::vector<uint8_t> rgb = ToRgb(c);
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(c.width());
  info.image_height = JDIMENSION(c.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;  // smaller Huffman tables; no cost to the reader
  // Must come after jpeg_set_defaults, which would set the subsampled factors again, and before
  // compression starts.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.data() + size_t(info.next_scanline) * 3 * c.width());
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer and its size are final only after jpeg_finish_compress. libjpeg allocated it with
  // malloc, so it is copied out and released with free.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace cg
