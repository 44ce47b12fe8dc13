// A puzzle level's layout file as it comes off the resource server: any text either reads as a
// playable table (at least one loose piece, unique names, finite positions, drawing order
// counting down from 100 in file order) or is refused with a reason and nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/levels/puzzle/puzzle_item_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PuzzleLayoutResult r = ParsePuzzleLayout(text);
  if (!r.ok()) {
    if (!r.items.empty()) std::abort();
    return 0;
  }
  if (r.items.empty()) std::abort();
  std::set<std::string> names;
  bool loose = false;
  int order = 100;
  for (const auto& item : r.items) {
    if (!item || !names.insert(item->Name).second) std::abort();
    if (item->orderLayer != order--) std::abort();
    loose = loose || item->IsLoose();
    for (float v : {item->pos_x, item->pos_y, item->width, item->height})
      if (!std::isfinite(v)) std::abort();
  }
  if (!loose) std::abort();
  return 0;
}
