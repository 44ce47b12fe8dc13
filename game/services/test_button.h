#pragma once
// A button for trying the advert flow: a click shines the button and then asks for a
// Five_Special video. Its completion only runs the reward base.
#include "game/services/base_reward.h"

class TestButton : public BaseReward {
 public:
  void OnClick();

 protected:
  void Start() override;
  void OnDestroy() override;
};
