#pragma once
// Readable names for the cases of parametrised tests, made from each case's own description:
// "server unreachable" becomes ServerUnreachable (test names allow letters, digits and "_").
#include <cctype>
#include <string>
#include <string_view>

namespace param_names {

inline std::string FromText(std::string_view text) {
  std::string out;
  bool upper = true;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 128) {
      out += upper ? static_cast<char>(std::toupper(u)) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return out.empty() ? std::string("Case") : out;
}

}  // namespace param_names
