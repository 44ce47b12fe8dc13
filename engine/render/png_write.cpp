/*
 * Encodes RGBA pictures as PNG through libpng, in memory. EncodePng keeps alpha and uses the
 * simplified API; EncodePhotoPng writes RGB row by row at a chosen compression level. Both return
 * nullopt and log when the picture is empty, its buffer is too short or libpng fails. WritePngFile
 * saves the result of EncodePng.
 */
#include "engine/render/png_write.h"

#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"

namespace eng {

std::optional<std::vector<uint8_t>> EncodePng(const Image& image) {
  // The cast makes the product size_t, so a large picture can't overflow int. A 100x50 picture
  // needs 20000 bytes.
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    LogError("Cannot encode an empty picture as PNG");
    return std::nullopt;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, this call only finds the size needed; the second call writes the bytes. The
  // row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    LogError(std::string("PNG encoding failed: ") + img.message);
    return std::nullopt;
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    LogError(std::string("PNG encoding failed: ") + img.message);
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

namespace {

// Receives each piece of output from libpng; the io pointer is the vector given to
// png_set_write_fn.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePhotoPng(const Image& image,
                                                   const PhotoPngOptions& options) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    LogError("Cannot encode an empty picture as PNG");
    return std::nullopt;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    LogError("PNG encoding failed: out of memory");
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  // One byte per pixel is a starting guess; the vector still grows if the output is larger.
  out.reserve(static_cast<size_t>(image.width) * image.height);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
  // libpng reports errors by jumping back here. out and row are created before this point, so the
  // jump skips no destructors and both are released by the return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    LogError("PNG encoding failed");
    return std::nullopt;
  }
  png_set_write_fn(png, &out, AppendPngBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, options.zlibLevel);
  // Fixes one filter for the whole picture, storing each byte as its difference from the one
  // above, so libpng does not compare filters for each row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = &image.rgba[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      row[x * 3] = src[x * 4];
      row[x * 3 + 1] = src[x * 4 + 1];
      row[x * 3 + 2] = src[x * 4 + 2];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WritePngFile(const Image& image, const std::string& path) {
  auto bytes = EncodePng(image);
  // EncodePng has already logged the reason. Encoding comes before the file is opened, so a
  // failure here leaves an existing file untouched.
  if (!bytes) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()))) {
    LogError("Cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace eng
