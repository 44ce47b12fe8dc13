#pragma once
// Text as code points for layout and editing, on top of the platform's UTF-8 helpers. Malformed
// bytes decode to U+FFFD, one per bad byte.
#include <string>
#include <string_view>

#include "engine/platform/utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
// Keeps at most `n` code points.
std::string Utf8Prefix(std::string_view s, size_t n);

}  // namespace eng
