/*
 * Makes one pass per value and resumes after the inserted text, so a value containing its own key
 * cannot loop forever.
 */
#include "game/util/value_fill.h"

std::string FillValues(std::string text, const std::vector<std::string>& values) {
  for (size_t n = 0; n < values.size(); ++n) {
    const std::string key = "#value" + std::to_string(n + 1) + "#";
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + values[n].size()))
      text.replace(at, key.size(), values[n]);
  }
  return text;
}
