#pragma once
// Outlines of the opaque part of a picture: the region where alpha exceeds a threshold is traced
// along pixel edges into closed paths and simplified. Used to shape polygon colliders so that a
// tap hits an item's visible pixels, not its rectangle.
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Image;
struct Sprite;

struct OutlineOptions {
  float alphaThreshold = 0.1f;  // a pixel counts when alpha / 255 is above this
  float tolerance = 1.0f;       // pixels the simplified outline may stray from the traced one
  float minArea = 1.0f;         // paths enclosing fewer square pixels are dropped (specks)
};

// Paths in pixel coordinates of `rect` (x right, y down from its top-left corner, corners on the
// pixel grid) over `image`. Every path is closed (the last point joins the first).
std::vector<std::vector<Vec2>> TraceAlphaOutline(const Image& image, RectInt rect,
                                                 const OutlineOptions& options = {});
// Paths in pixel coordinates of the sprite's rect (as TraceAlphaOutline gives them, e.g. traced
// ahead of time) turned into the sprite's local units, as TraceSpriteOutline gives them.
std::vector<std::vector<Vec2>> PixelPathsToSpriteUnits(std::vector<std::vector<Vec2>> paths,
                                                       const Sprite& sprite);
// The sprite's outline in its local units (pivot at the origin, y up), as a SpriteRenderer
// draws it. nullopt when the sprite has no pixels (no texture or image, or an empty rect).
std::optional<std::vector<std::vector<Vec2>>> TraceSpriteOutline(
    const Sprite& sprite, const OutlineOptions& options = {});

}  // namespace eng
