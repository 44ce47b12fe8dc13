#pragma once
// One waiter's row of the waiters' panel: who it is (name, description, gender, picture, perk)
// and, while not yet hired, what it takes: a chair counter, a price counter and the hire control,
// covered until both are met (a waiter paid by advert is never covered).
//
// The press checks again what the cover showed when the panel opened — the stock may have been
// spent since, by another row — and a hired waiter's row has no hire control left, so a second
// press can neither charge twice nor send in a second copy.
#include <memory>

#include "engine/core/object.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng
class AssistantData;
class AssistantPanel;
class UnlockCount;

class AssistantItem : public BaseReward {
 public:
  void Init(std::shared_ptr<AssistantData> record, bool isUnlock);
  // The hire control's press.
  void UnlockAssistant();
  void RewardVideoCompleted(RewardType rewardType) override;
  // Shown as owned: the record is among the hired ones.
  bool IsOwned() const { return owned_; }

  std::shared_ptr<AssistantData> assistantData;
  eng::Ref<eng::Text> assistant_name, assistant_des, assistant_attr, assistant_gender;
  eng::Ref<eng::UiImage> assistant_icon, assistant_genderIcon;
  eng::Ref<eng::GameObject> UnlockAttributes, LockAttributes, Lock;
  eng::Ref<eng::Button> lock_button, unlock_button;
  eng::Ref<UnlockCount> unlockCount, unlockCount1;
  int costCount = 0, costCount1 = 0, possess = 0, possess1 = 0;
  // The panel whose other rows a hire redraws (set by the panel).
  eng::Ref<AssistantPanel> panel;

 protected:
  void Awake() override;

 private:
  // Stock and chairs now: true when the price and the chairs are both there.
  bool CanPay();
  void Hired();
  bool owned_ = false;
  // The waiter a video was asked for, even if the rows are redrawn while it plays.
  std::shared_ptr<AssistantData> advertRecord_;
};
