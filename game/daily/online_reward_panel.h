#pragma once
// The online-time reward panel: one item per stage, the bar towards the day's chest and the
// chest itself. Collecting pays every reached stage not yet paid, from the stage data, so a
// stage reached while the panel is open is paid like the others.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

class OnlineReward;
class OnlineRewardItem;
namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

class OnlineRewardPanel : public BasePanel {
 public:
  eng::Ref<OnlineReward> onlineReward;
  // One per stage, in order.
  std::vector<eng::Ref<OnlineRewardItem>> onlineRewardItems;
  eng::Ref<eng::UiImage> bar;
  eng::Ref<eng::Button> premiums_Button;
  // The time left of the running stage.
  eng::Ref<eng::Text> timeText;
  RewardItemData itemData;  // the chest's reward

  // The completion is not used.
  void Open(CompleteEvent completeEvent = {}) override;
  void InitRewardUi();
  void CheckPremiums();
  void GetPremiums();
  void OnClickGet();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Fly(const RewardItemData& line, const eng::Component* from);
  eng::TweenHandle pulse_;
};
