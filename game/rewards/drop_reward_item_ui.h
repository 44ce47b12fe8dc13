#pragma once
// A reward icon on the UI canvas that flies to its counter on the top bar, then shows the amount
// there and goes straight back to the pool.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/reward_item_data.h"

namespace eng {
class UiImage;
}

class DropRewardItemUI : public eng::Component {
 public:
  static constexpr const char* kPoolName = "DropRewardItemUI";
  static constexpr float kFlySeconds = 1.0f;
  static constexpr float kArrivalScale = 0.7f;

  RewardItemData ItemData;
  eng::Ref<eng::UiImage> icon;

  void Init(const RewardItemData& line);
};
