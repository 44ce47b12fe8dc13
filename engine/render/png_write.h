#pragma once
// PNG encoding of RGBA pictures (libpng), for screen captures and photos.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace eng {

// nullopt (and one log line) when the picture is empty or libpng fails.
std::optional<std::vector<uint8_t>> EncodePng(const Image& image);

// Screen photos: big, opaque, and wanted soon. RGB without the alpha channel, one pass, one
// cheap row filter and a fast zlib level: several times quicker than EncodePng for a slightly
// larger file (bench/photo_capture.cpp).
struct PhotoPngOptions {
  int zlibLevel = 1;  // 0 (store) .. 9 (smallest)
};
std::optional<std::vector<uint8_t>> EncodePhotoPng(const Image& image,
                                                   const PhotoPngOptions& options = {});
bool WritePngFile(const Image& image, const std::string& path);

}  // namespace eng
