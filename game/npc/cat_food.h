#pragma once
// One food of the cat details: the player's stock of it; choosing it feeds the cat one piece.
// A food that may be replaced by an advert shows the advert marker when none is left, and then
// feeds the cat for a watched video.
#include <memory>

#include "engine/core/object.h"
#include "game/services/base_reward.h"

namespace eng {
class GameObject;
class Text;
class Toggle;
class UiImage;
}  // namespace eng
class CatFoodItemData;

class CatFood : public BaseReward {
 public:
  static constexpr int kFeedTutorialStep = 410;

  void Init();
  void OnToggle(bool on);
  void RewardVideoCompleted(RewardType rewardType) override;

  std::shared_ptr<CatFoodItemData> catFood;
  eng::Ref<eng::Text> foodNum;
  eng::Ref<eng::GameObject> ad;
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::UiImage> icon;
  int num = 0;

 protected:
  void Awake() override;

 private:
  void Refresh();
  void Feed();
};
