#pragma once
// One stage of the online-time reward in its panel: three looks (still running, ready to
// collect with the collect button, collected) and the stage's reward.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/reward_item_data.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

class OnlineRewardItem : public eng::Component {
 public:
  eng::Ref<eng::GameObject> unGet;
  eng::Ref<eng::GameObject> get;  // carries `getButton`
  eng::Ref<eng::GameObject> alreadyReceived;
  eng::Ref<eng::Button> getButton;
  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::Text> minutesText;
  RewardItemData rewardItemData;
  bool canGet = false;

  // Shows the stage's reward and its minutes.
  void Show(int minutes);
  void Get(bool collected, bool running);
  void UnGetToGet();
  void GetToAlreadyReceived();

 private:
  void Look(bool running, bool ready, bool collected);
};
