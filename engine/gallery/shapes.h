#pragma once
// Procedural pictures for the gallery (and tests): white shapes tinted by the graphic colour.
#include <memory>

#include "engine/render/sprite.h"

namespace eng::gallery {

std::shared_ptr<Sprite> RoundedRectSprite(int size, int radius);
std::shared_ptr<Sprite> CircleSprite(int diameter);
// A check mark, white on transparent.
std::shared_ptr<Sprite> CheckSprite(int size);
// A small picture with colour bands (for preserve-aspect and raw images).
std::shared_ptr<Sprite> StripesSprite(int width, int height);

}  // namespace eng::gallery
