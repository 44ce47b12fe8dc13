// PNG encoding through libpng, tuned for build time and package size (zlib level 4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace cg {

// Opaque pictures are written as RGB, everything else as straight-alpha RGBA.
std::vector<uint8_t> EncodePng(const Canvas& c, bool opaque = false, int zlibLevel = 4);

// Reads width and height from a PNG header; false when the bytes are not a PNG.
bool PngSize(const std::vector<uint8_t>& bytes, int* w, int* h);

}  // namespace cg
