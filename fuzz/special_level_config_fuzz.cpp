// The special puzzle pieces' configuration text: any text either reads as a list of entries or
// is refused with a reason and an empty list; what was read, written back in the file's own
// form, reads as the same list again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels/special/special_level_data.h"

namespace {

bool SameItems(const std::vector<SpecialLevelItem>& a, const std::vector<SpecialLevelItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].specialLevelID != b[i].specialLevelID || a[i].specialName != b[i].specialName ||
        a[i].specialTargetName != b[i].specialTargetName ||
        a[i].specialTargetNameParent != b[i].specialTargetNameParent ||
        a[i].effectID != b[i].effectID)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::vector<SpecialLevelItem> items = SpecialLevelData::Parse(text, &error);
  if (!error.empty()) {
    if (!items.empty()) std::abort();
    return 0;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const SpecialLevelItem& i : items)
    list.push_back({{"specialLevelID", i.specialLevelID},
                    {"specialName", i.specialName},
                    {"specialTargetName", i.specialTargetName},
                    {"specialTargetNameParent", i.specialTargetNameParent},
                    {"effectID", i.effectID}});
  // Names came from valid JSON text, so they are valid UTF-8 and dump cannot throw.
  const std::string again = nlohmann::json{{"SpecialLevels", list}}.dump();
  std::string error2;
  if (!SameItems(SpecialLevelData::Parse(again, &error2), items) || !error2.empty()) std::abort();
  return 0;
}
