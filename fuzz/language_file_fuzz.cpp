// The language file reader: any text either reads as entries (each key once, in file order) or
// is refused with a reason; what was read, written back as a language file, reads the same
// again without a warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/guidance/localized_item_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> warnings;
  std::optional<LocalizedItemDatas> file = LocalizedItemDatas::Parse(text, &error, &warnings);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> keys;
  nlohmann::json list = nlohmann::json::array();
  for (const LocalizedItemData& e : file->TextLanguages) {
    if (e.Key.empty() || !keys.insert(e.Key).second) std::abort();
    list.push_back({{"Key", e.Key}, {"Content", e.Content}});
  }
  const std::string again = nlohmann::json{{"TextLanguages", list}}.dump();
  std::vector<std::string> warnings2;
  std::optional<LocalizedItemDatas> back = LocalizedItemDatas::Parse(again, &error, &warnings2);
  if (!back || !warnings2.empty() || back->TextLanguages.size() != file->TextLanguages.size())
    std::abort();
  for (size_t i = 0; i < back->TextLanguages.size(); ++i)
    if (back->TextLanguages[i].Key != file->TextLanguages[i].Key ||
        back->TextLanguages[i].Content != file->TextLanguages[i].Content)
      std::abort();
  return 0;
}
