#include "engine/platform/url_encoding.h"

#include <curl/curl.h>

#include <cctype>
#include <climits>

namespace eng {

std::string UrlEncode(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > static_cast<size_t>(INT_MAX)) return {};
  // A null handle is allowed: escaping needs no connection state.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

std::optional<std::string> UrlDecode(std::string_view text) {
  // curl_easy_unescape passes stray '%' through; a form value with one is malformed here.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 2 >= text.size()) return std::nullopt;
    if (!std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return std::nullopt;
  }
  if (text.empty()) return std::string();
  if (text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int length = 0;
  char* raw = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  if (!raw) return std::nullopt;
  std::string out(raw, static_cast<size_t>(length));
  curl_free(raw);
  return out;
}

}  // namespace eng
