/*
 * Turns preference file text into a PrefMap and back. ParsePreferences checks the envelope first
 * (format, version, then the values object) and passes each entry through ReadValue; the first
 * failure ends the parse with a reason, so the caller gets a whole map or none.
 * SerializePreferences writes the same envelope, and what it writes must stay within what
 * ReadValue accepts.
 */
#include "engine/platform/preference_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
constexpr const char* kFormat = "mossgate-preferences";
// Files with another number are refused whole, so raising this makes existing files unreadable
// unless ParsePreferences also takes the old number.
constexpr int kVersion = 1;

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool ReadValue(const nlohmann::json& v, PrefValue* out) {
  if (v.is_number_integer()) {
    // Unsigned values above INT64_MAX arrive as number_unsigned and are caught by the range test.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
      return false;
    // Negative numbers are judged here: -2147483649 fits int64_t but fails the int range test
    // below.
    int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    *out = static_cast<int>(i);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
  }
  if (v.is_string()) {
    *out = v.get<std::string>();
    return true;
  }
  return false;
}

}  // namespace

std::optional<PrefMap> ParsePreferences(std::string_view text, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Fail(error, "not JSON"), std::nullopt;
  if (!doc.is_object()) return Fail(error, "not a JSON object"), std::nullopt;
  auto format = doc.find("format");
  if (format == doc.end() || *format != kFormat)
    return Fail(error, "not a preference file"), std::nullopt;
  auto version = doc.find("version");
  // The integer check is needed because the JSON library compares numbers across kinds: 1.0 would
  // equal kVersion.
  if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
    return Fail(error, "unknown preference file version"), std::nullopt;
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object())
    return Fail(error, "no values object"), std::nullopt;
  PrefMap out;
  for (auto it = values->begin(); it != values->end(); ++it) {
    PrefValue v;
    if (!ReadValue(it.value(), &v))
      return Fail(error, "value of \"" + it.key() + "\" is not an int, float or string"),
             std::nullopt;
    out.emplace(it.key(), std::move(v));
  }
  return out;
}

std::string SerializePreferences(const PrefMap& values) {
  nlohmann::json v = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // The kind must survive the round trip: int 1 is written as 1 and reads back as an int, while
    // 1.0f is written as 1.0 and reads back as a float.
    if (const int* i = std::get_if<int>(&value))
      v[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      v[key] = static_cast<double>(*f);
    else
      v[key] = std::get<std::string>(value);
  }
  nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(v)}};
  // Invalid UTF-8 cannot reach here through the store; replacing beats throwing if it ever does.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
