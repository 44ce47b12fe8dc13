#pragma once
// A special row of the find-level list: one large-picture level, opened by watching an advert.
// The list as the game builds it holds no such row; the kind is kept so the list can show one.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/levels/find/find_list_models.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
class GameObject;
class RawImage;
class Transform;
}  // namespace eng

class FindSpeciaCellItem : public BaseReward {
 public:
  int index = 0;
  SpeciaCellItemData speciaCellData;
  eng::Ref<eng::RawImage> contentSprite;
  eng::Ref<eng::Button> ad_button, play_button;
  eng::Ref<eng::GameObject> loadingTrans;
  std::string aaPath = "Assets/ProjectRes/BigLevel/BigLevel_";
  std::vector<eng::Ref<eng::Transform>> scaleTrans;

  void Init(const SpeciaCellItemData& data, int _index);
  void OnClickAd();
  void EnterLevel();
  void RewardVideoCompleted(RewardType rewardType) override;
  void UIAdaptation();

 protected:
  void Awake() override;
  void Start() override;
};
