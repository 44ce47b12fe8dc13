#pragma once
// Percent-encoding of text for URLs and form bodies (libcurl's escaping: every byte except
// A-Z a-z 0-9 - . _ ~ becomes %XX, so UTF-8 text is encoded byte by byte).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string UrlEncode(std::string_view text);
// Decodes %XX sequences (and nothing else: '+' stays '+'). nullopt for a malformed escape.
std::optional<std::string> UrlDecode(std::string_view text);

}  // namespace eng
