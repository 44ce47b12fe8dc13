#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD, one per bad byte.
#include <string>
#include <string_view>

namespace eng {

std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
void AppendUtf8(std::string& out, char32_t c);
// Number of code points.
size_t Utf8Length(std::string_view s);
// Keeps at most `n` code points.
std::string Utf8Prefix(std::string_view s, size_t n);

}  // namespace eng
