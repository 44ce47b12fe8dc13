#pragma once
// Colours written as "#RRGGBB" or "#RRGGBBAA" (hex, either case), as data files and text markup
// write them.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace eng
