/*
 * Converts whole strings between UTF-8 and UTF-32 by looping over the platform's single-character
 * helpers.
 */
#include "engine/text/utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t pos = 0;
  // The loop ends only because Utf8Next moves pos forward, on malformed bytes too.
  while (pos < s.size()) {
    auto c = Utf8Next(s, pos);
    out.push_back(c ? *c : U'\uFFFD');
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) Utf8Append(out, c);
  return out;
}

std::string Utf8Prefix(std::string_view s, size_t n) {
  return std::string(Utf8Substring(s, 0, n));
}

}  // namespace eng
