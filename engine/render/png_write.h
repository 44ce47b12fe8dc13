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
bool WritePngFile(const Image& image, const std::string& path);

}  // namespace eng
