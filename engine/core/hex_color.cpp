/*
 * Converts hex colour text to a Color, one pair of digits per channel.
 */
#include "engine/core/hex_color.h"

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the six-digit form is opaque.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For example, "8f" becomes 8 * 16 + 15 = 143.
    bytes[b] = hi * 16 + lo;
  }
  return Color::Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace eng
