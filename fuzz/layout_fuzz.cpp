// A find level's layout file as it comes off the resource server: any text either reads as a
// playable table (a backdrop, at least one item, unique names, finite positions) or is refused
// with a reason and nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/levels/find/level_item_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LayoutParseResult r = ParseLevelLayout(text);
  if (!r.ok()) {
    if (!r.items.empty()) std::abort();
    return 0;
  }
  if (r.items.size() < 2) std::abort();
  std::set<std::string> names;
  bool backdrop = false;
  for (const auto& item : r.items) {
    if (!item || !names.insert(item->Name).second) std::abort();
    backdrop = backdrop || item->Name == kBackdropName;
    for (float v : {item->pos_x, item->pos_y, item->width, item->height})
      if (!std::isfinite(v)) std::abort();
  }
  if (!backdrop) std::abort();
  return 0;
}
