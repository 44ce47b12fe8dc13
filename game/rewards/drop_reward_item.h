#pragma once
// A reward pickup in the home world: it pops out of where it was dropped, shows its amount on the
// top bar and goes back to the pool a second later.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/reward_item_data.h"

namespace eng {
class SpriteRenderer;
}

class DropRewardItem : public eng::Component {
 public:
  static constexpr const char* kPoolName = "DropReward";
  static constexpr float kShowSeconds = 0.75f;
  static constexpr float kBackToPoolSeconds = 1.0f;

  RewardItemData item;
  eng::Ref<eng::SpriteRenderer> iconSprite;

  void Init(const RewardItemData& line);
  // The pop-out motion alone (the developer replay key).
  void PlayShow();

 private:
  void Pop(bool reportWhenDone);
};
