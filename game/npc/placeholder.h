#pragma once
// The spots an unlocked furniture slot offers the NPCs: chairs, tables, waiters' and cooks'
// places and the merchant's stand, each an offset from the slot. One NPC holds the whole slot at
// a time, whatever number of spots it lists.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/data/furniture_item_data.h"

namespace eng {
class GameObject;
}

class Placeholder : public eng::Component {
 public:
  // The pooled piece that shows a served dish on the table.
  static constexpr const char* kFoodPoolName = "TableFood";

  // Keeps the list and hands the spot to the NPC manager, which files it by type.
  void Init(std::vector<PlaceholderData> list);
  // `nullptr` frees the slot.
  void SetHolder(eng::GameObject* npc) { holder = npc; }
  bool IsFree() const { return !holder; }
  // World position of the first spot of that type (the slot's own position without one), and
  // whether that spot faces sideways.
  eng::Vec3 GetPos(PlaceholderType type, bool& veer) const;
  eng::Vec3 GetPos(PlaceholderType type) const {
    bool veer = false;
    return GetPos(type, veer);
  }
  // Degrees the NPC turns about the vertical axis at the last spot of that type; 0 without one.
  int GetRotate(PlaceholderType type) const;
  // A pooled dish under the slot, standing at its table spot.
  eng::GameObject* CreateFoodTable(const std::string& foodSprite);

  std::vector<PlaceholderData> placeholderDatas;
  eng::Ref<eng::GameObject> holder;
};
