#pragma once
// One nest of the cattery: for sale (its cost and a buy button) or owned (the nest picture and
// the cat that lives there, if any). A nest is paid with stars, diamonds or a rewarded advert;
// pressing an owned nest with a cat opens the cat's details.
#include <memory>

#include "engine/core/object.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng
class CatItemData;
class CatNestItemData;

class CatteryItem : public BaseReward {
 public:
  // `nest` given: the nest is for sale; none: owned, showing `cat` (none: an empty nest).
  void Init(std::shared_ptr<CatNestItemData> nest, std::shared_ptr<CatItemData> cat);
  void UnlockCattery();
  void UnlockNest();
  void OnClickCat();
  // Shows or hides the cat's picture, for a row that has a cat.
  void ShowCat(bool show);

  void RewardVideoCompleted(RewardType rewardType) override;

  std::shared_ptr<CatItemData> catItemData;
  std::shared_ptr<CatNestItemData> catNestItemData;
  // The nest record the row stands for, owned or not.
  std::shared_ptr<CatNestItemData> nestRecord;
  eng::Ref<eng::Button> catUnclock, catButton;
  eng::Ref<eng::UiImage> catIcon;
  eng::Ref<eng::Text> catName;
  eng::Ref<eng::UiImage> costImage;
  eng::Ref<eng::Text> costText;
  eng::Ref<eng::UiImage> nest;

 protected:
  void Awake() override;
  void OnDisable() override;
};
