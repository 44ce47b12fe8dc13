#pragma once
// A picture level (find, puzzle, imagination) whose hint is bought with a rewarded video: the
// level's countdown holds while the video plays and runs on however the video ends. A video
// watched to the end for this level's hint stores one hint prop for the player, then the level
// shows that the hint is bought.
#include "game/services/base_reward.h"

class LevelTimer;

class LevelHintReward : public BaseReward {
 public:
  void RewardVideoCompleted(RewardType rewardType) override;
  void RewardVideoClosed(RewardType rewardType) override;
  void RewardVideoNotAvailable() override;

 protected:
  // `timer` is the level's countdown, a member of the level's controller: only kept here, not
  // touched before a video is asked for.
  LevelHintReward(RewardType hint, LevelTimer& timer) : hint_(hint), levelTimer_(timer) {}

  // Holds the countdown and asks for the hint's video.
  void ShowHintVideo();
  // The hint's video was watched to the end and its prop stored; the countdown has not resumed
  // yet.
  virtual void HintBought() = 0;

 private:
  RewardType hint_;
  LevelTimer& levelTimer_;
};
