#pragma once
#include "game/services/reward_type.h"

// The three ways a rewarded-video request ends, as every requester sees them.
class IRewardHandler {
 public:
  virtual ~IRewardHandler() = default;
  virtual void RewardVideoNotAvailable() = 0;
  virtual void RewardVideoCompleted(RewardType rewardType) = 0;
  virtual void RewardVideoClosed(RewardType rewardType) = 0;
};
