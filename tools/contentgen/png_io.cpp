/*
 * Encodes canvases as PNG and reads the size of a PNG, both in memory: libpng is given callbacks
 * that work on byte vectors instead of files. Each function creates its libpng structs, sets a
 * setjmp point, does its work and destroys the structs on both the normal and the error path.
 * libpng reports errors by jumping back to that point, so it has to be set before the calls that
 * can fail.
 */
#include "png_io.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace cg {

namespace {

// libpng hands over the stream in many pieces, and appending them in call order gives the complete
// PNG.
void WriteToVector(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}

// A vector has nothing to flush. With a null flush function libpng would use its own, which treats
// the I/O pointer as a FILE.
void NoFlush(png_structp) {}

struct ReadCursor {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

void ReadFromVector(png_structp png, png_bytep data, png_size_t len) {
  auto* cur = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // png_error does not return; it jumps to the setjmp in PngSize, so the copy below never reads
  // past the end of the vector.
  if (cur->pos + len > cur->bytes->size()) png_error(png, "short read");
  std::memcpy(data, cur->bytes->data() + cur->pos, len);
  cur->pos += len;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& c, bool opaque, int zlibLevel) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> pixels = opaque ? ToRgb(c) : ToStraightRgba(c);
  // Adding 2 and clearing the low two bits rounds to the nearest multiple of 4: 5 becomes 4 and 6
  // becomes 8. 254 would become 256, so the limit of 255 keeps it in a byte.
  if (opaque) {
    // Six bits per channel on the big pictures: invisible at their size, and the packages
    // shrink by about a third because gradients and emoji shading repeat far more often.
    for (auto& v : pixels) v = uint8_t(std::min(255, (v + 2) & ~3));
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Reached a second time, with a non-zero value, when libpng fails; the caller then gets an empty
  // vector. Both vectors are declared above, so the jump does not skip their destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToVector, NoFlush);
  png_set_IHDR(png, info, c.width(), c.height(), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, zlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_write_info(png, info);
  // Rows are packed without padding: 2160 opaque pixels take 6480 bytes.
  size_t stride = size_t(c.width()) * (opaque ? 3 : 4);
  for (int y = 0; y < c.height(); ++y) png_write_row(png, pixels.data() + stride * y);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool PngSize(const std::vector<uint8_t>& bytes, int* w, int* h) {
  // The length test comes first because png_sig_cmp reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ReadCursor cur{&bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &cur, ReadFromVector);
  // Stops before the image data, so no pixels are decoded. `w` and `h` are written only after this
  // succeeds.
  png_read_info(png, info);
  *w = int(png_get_image_width(png, info));
  *h = int(png_get_image_height(png, info));
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace cg
