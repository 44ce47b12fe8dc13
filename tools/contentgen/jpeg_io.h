// JPEG encoding through libjpeg, for the big opaque pictures (level backdrops): a fraction of
// the PNG's size, and several times faster for the game to decode.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace cg {

// Full-resolution colour (no chroma subsampling) so that edges stay clean when the player zooms
// in; the picture is composited over black (it is meant to be opaque). Empty on failure.
std::vector<uint8_t> EncodeJpeg(const Canvas& c, int quality = 90);

}  // namespace cg
