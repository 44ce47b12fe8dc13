#pragma once
// Base of every component that can ask for a rewarded video. A request subscribes this object to
// the shared completed/closed events; the first end handler that runs unsubscribes it again, so a
// requester hears at most one end per request. Overrides test the purpose before paying, since
// every subscribed requester hears every completion.
#include "engine/core/component.h"
#include "game/services/i_reward_handler.h"
#include "game/services/reward_type.h"

class BaseReward : public eng::Component, public IRewardHandler {
 public:
  // True from a request until one of the three end handlers has run.
  bool onPlaying = false;

  // The one way to ask for a rewarded video. A second call while a request is open only logs.
  void ShowReward(RewardType rewardType);

  // Overrides call the base version.
  void RewardVideoClosed(RewardType rewardType) override;
  void RewardVideoCompleted(RewardType rewardType) override;
  void RewardVideoNotAvailable() override;
  virtual void refreshUI() {}

 protected:
  // A destroyed requester must not stay in the shared lists.
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
};
