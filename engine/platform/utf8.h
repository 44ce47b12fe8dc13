#pragma once
// UTF-8 text helpers. Code points, not bytes and not user-perceived characters, are the unit:
// that is what the game's length rules (names, text limits) count.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool Utf8Valid(std::string_view text);
// Code points in `text`; each malformed byte counts as one.
size_t Utf8Length(std::string_view text);
// `count` code points starting at code point `start` (clamped to the text), never splitting a
// sequence. npos takes the rest.
std::string_view Utf8Substring(std::string_view text, size_t start,
                               size_t count = std::string_view::npos);
// `text` with every malformed sequence replaced by U+FFFD.
std::string Utf8Sanitize(std::string_view text);
// Decodes one code point at `pos`, advancing it; nullopt (and one byte skipped) when malformed.
std::optional<char32_t> Utf8Next(std::string_view text, size_t& pos);
void Utf8Append(std::string& out, char32_t codepoint);

}  // namespace eng
