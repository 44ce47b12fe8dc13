// SVG documents drawn with librsvg into the generator's canvases.
#pragma once

#include <string>

#include "canvas.h"

namespace cg {

// Draws `svg` into a width x height canvas, its viewBox fitted to the whole canvas (a document
// that says preserveAspectRatio="none" is stretched to it). Safe to call from several threads at
// once. An empty canvas with `error` set when the document does not parse or draw.
Canvas RasteriseSvg(const std::string& svg, int width, int height, std::string* error = nullptr);

}  // namespace cg
