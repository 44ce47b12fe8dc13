#pragma once
// The preference store's file: one JSON object
//   {"format":"mossgate-preferences","version":1,"values":{"Music_on":1,"verifyDate":"...","x":0.5}}
// where a JSON integer is an int value, a JSON number with a fraction or exponent a float value and
// a JSON string a string value. Anything else is a damaged file, not something to guess at.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// nullopt (with the reason in `error`) for text that is not a preference file this build wrote.
std::optional<PrefMap> ParsePreferences(std::string_view text, std::string* error = nullptr);
// Compact JSON; keys in sorted order so equal stores give equal files. Strings must be UTF-8.
std::string SerializePreferences(const PrefMap& values);

}  // namespace eng
