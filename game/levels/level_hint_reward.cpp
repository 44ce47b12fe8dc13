/*
 * Ties the rewarded video for a hint to the level's countdown: asking for it pauses the clock, and
 * each way the video can end resumes it.
 */
#include "game/levels/level_hint_reward.h"

#include "engine/core/log.h"
#include "game/levels/level_timer.h"
#include "game/player/game_data_manager.h"

void LevelHintReward::ShowHintVideo() {
  // The player's time does not run while the video plays.
  levelTimer_.Pause();
  ShowReward(hint_);
}

void LevelHintReward::RewardVideoCompleted(RewardType rewardType) {
  if (rewardType == hint_) {
    if (GameDataManager* store = GameDataManager::Instance.get()) store->SetTipsProp(1);
    // Called after the prop is stored, so an override that reads the store finds it there.
    HintBought();
    levelTimer_.Resume();
  }
  BaseReward::RewardVideoCompleted(rewardType);
}

void LevelHintReward::RewardVideoClosed(RewardType rewardType) {
  BaseReward::RewardVideoClosed(rewardType);
  levelTimer_.Resume();
}

void LevelHintReward::RewardVideoNotAvailable() {
  eng::LogInfo("广告未准备好 ---- ");
  levelTimer_.Resume();
  BaseReward::RewardVideoNotAvailable();
}
