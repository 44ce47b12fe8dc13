/*
 * Decodes, measures, cuts, repairs and builds UTF-8 text. Utf8Next holds the decoding rules, and
 * the scanning functions loop over it; since it moves pos forward even on bad input, those loops
 * end.
 */
#include "engine/platform/utf8.h"

namespace eng {

// pos must be below text.size(). The lead byte gives the length and first bits, and each following
// byte adds six: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
std::optional<char32_t> Utf8Next(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(pos);
  size_t extra;
  char32_t cp, min;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++pos;
    return std::nullopt;
  }
  if (pos + extra >= text.size()) {  // truncated sequence
    ++pos;
    return std::nullopt;
  }
  for (size_t i = 1; i <= extra; ++i) {
    uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // min catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += extra + 1;
  return cp;
}

bool Utf8Valid(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (!Utf8Next(text, pos)) return false;
  return true;
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) Utf8Next(text, pos);
  return n;
}

// Malformed bytes count as one unit each, matching Utf8Length.
std::string_view Utf8Substring(std::string_view text, size_t start, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < start && pos < text.size(); ++i) Utf8Next(text, pos);
  size_t begin = pos;
  for (size_t i = 0; i < count && pos < text.size(); ++i) Utf8Next(text, pos);
  return text.substr(begin, pos - begin);
}

// Does not check cp, so callers must pass a valid code point. 0x20AC becomes E2 82 AC.
void Utf8Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t at = pos;
    // Tests whether a value is present, so a decoded U+0000 is kept. Each bad byte gets its own
    // U+FFFD, which can make the result longer than the input.
    if (Utf8Next(text, pos))
      out.append(text.substr(at, pos - at));
    else
      Utf8Append(out, 0xFFFD);
  }
  return out;
}

}  // namespace eng
