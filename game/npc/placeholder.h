#pragma once
// The spots an unlocked furniture slot offers the NPCs: chairs, tables, waiters' and cooks'
// places and the merchant's stand, each an offset from the slot.
#include <vector>

#include "engine/core/component.h"
#include "game/data/furniture_item_data.h"

class Placeholder : public eng::Component {
 public:
  // Keeps the list and hands the spot to the NPC manager, which files it by type.
  void Init(std::vector<PlaceholderData> list);

  std::vector<PlaceholderData> placeholderDatas;
};
