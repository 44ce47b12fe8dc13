#pragma once
// Base64 with the standard alphabet and '=' padding (Nettle).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string Base64Encode(std::span<const uint8_t> bytes);
// nullopt for characters outside the alphabet or missing/misplaced padding. Line breaks and
// blanks are skipped, as MIME-wrapped input has them.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace eng
