#pragma once
// A QR code as a picture (libqrencode): black modules on white with a quiet zone of four
// modules, each module `scale` pixels square.
#include <optional>
#include <string_view>

#include "engine/render/sprite.h"

namespace qr_picture {

inline constexpr int kQuietModules = 4;

// nullopt for an empty text or one too long for a QR code.
std::optional<eng::Image> Make(std::string_view text, int scale = 8);

}  // namespace qr_picture
