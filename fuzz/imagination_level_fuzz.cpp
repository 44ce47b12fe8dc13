// An imagination level file as it comes out of a package: any text either reads as a playable
// level (one tips entry, unique named items, every list naming items of the level, at least one
// tappable target of question 0, finite positions) or is refused with a reason and nothing else.
// What is read also survives being written back and read again unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/levels/imagination/game_item_data.h"

namespace {

bool Finite(const V3Data& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ImaginationLevelFile r = ParseImaginationLevel(text);
  if (!r.ok()) {
    if (!r.entries.empty()) std::abort();
    return 0;
  }
  std::set<std::string> names;
  int tips = 0, targets = 0;
  for (const GameItemData& d : r.entries) {
    if (d.IsTips()) {
      ++tips;
      continue;
    }
    if (d.itemName.empty() || !names.insert(d.itemName).second) std::abort();
    if (!Finite(d.locPos) || !Finite(d.movePos) || !Finite(d.rotatePos)) std::abort();
    if (d.isTargetItem) {
      if (!d.isCanOnClick || d.answerIndex != 0) std::abort();
      ++targets;
    }
  }
  if (tips != 1 || targets == 0) std::abort();
  for (const GameItemData& d : r.entries) {
    for (const auto* list : {&d.responseObjList, &d.dragEachOtherList})
      for (const std::string& name : *list)
        if (!names.count(name)) std::abort();
    if (!d.dragEachName.empty() && !names.count(d.dragEachName)) std::abort();
  }
  ImaginationLevelFile again = ParseImaginationLevel(WriteGameItemList(r.entries));
  if (!again.ok() || WriteGameItemList(again.entries) != WriteGameItemList(r.entries)) std::abort();
  return 0;
}
