#pragma once
// Sprites by address for code that fills images at run time (item icons, panel art).
#include <memory>
#include <string>

#include "game/player/item_types.h"

namespace eng {
struct Sprite;
class UiImage;
}  // namespace eng

// The sprite at `address` from the addressable assets, or nullptr (logged) when it is missing.
// Without addressable assets installed (a bare test app) it is nullptr without a log line.
std::shared_ptr<eng::Sprite> LookupSprite(const std::string& address);

// An item's picture at `address`; an item whose own picture is not in the content shows the
// shell's icon of its kind instead (stars, stamina, diamonds, hearts, hints, boxes, videos).
std::shared_ptr<eng::Sprite> ItemSprite(const std::string& address, ItemType kind);

// Shows `sprite` on `image`; without one the image is switched off, since a plain white box
// would read as a broken picture.
void ShowSprite(eng::UiImage* image, std::shared_ptr<eng::Sprite> sprite);
