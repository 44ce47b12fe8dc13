#pragma once
// The player-facing wording as the content ships it: the text table's text for a key, read from
// the source file (empty when the key is not there), so a test compares the screen with the
// content and not with the code that put it there.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testutil {

inline std::string TableText(const std::string& key) {
  static const nlohmann::json table = nlohmann::json::parse(std::ifstream(
      std::string(MOSSGATE_SOURCE_DIR) + "/content/Config/languageChineseSimplified.json"));
  for (const auto& e : table["TextLanguages"])
    if (e["Key"] == key) return e["Content"].get<std::string>();
  return {};
}

}  // namespace testutil
