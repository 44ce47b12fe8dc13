#include "engine/render/png_write.h"

#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"

namespace eng {

std::optional<std::vector<uint8_t>> EncodePng(const Image& image) {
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

bool WritePngFile(const Image& image, const std::string& path) {
  auto bytes = EncodePng(image);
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
