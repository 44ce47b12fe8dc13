#pragma once
// Sprites by address for code that fills images at run time (item icons, panel art).
#include <memory>
#include <string>

namespace eng {
struct Sprite;
class UiImage;
}  // namespace eng

// The sprite at `address` from the addressable assets, or nullptr (logged) when it is missing.
// Without addressable assets installed (a bare test app) it is nullptr without a log line.
std::shared_ptr<eng::Sprite> LookupSprite(const std::string& address);

// Shows the sprite at `address` on `image`; without one the image is switched off, since a
// plain white box would read as a broken picture.
void ShowSprite(eng::UiImage* image, const std::string& address);
