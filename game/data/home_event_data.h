#pragma once
// Home events (chores and visits) and the travelling merchants.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/data/data_asset.h"
#include "game/data/data_enums.h"
#include "game/data/probability_reward.h"
#include "game/player/reward_item_data.h"

class HomeEventData : public DataAsset {
 public:
  // One litter picture chosen at random; empty when there are none.
  std::string GetRubbish() const;

  std::string eventName;
  std::string eventDes;
  HomeEventType eventType = HomeEventType::Cat;
  std::string icon;
  std::string frameIcon;
  std::vector<std::string> rubbish;
  eng::Vec3 offset;
  RewardItemData baseReward;
  std::vector<ProbabilityReward> probabilityRewards;
};

class MerchantData : public HomeEventData {
 public:
  // Two different lines of the first reward entry, in the order drawn; a first entry of fewer
  // than two lines gives the lines it has (none without an entry).
  std::vector<RewardItemData> GetRandomRewards() const;

  std::string merchantName;
  std::string title;
  std::vector<UnlockCondition> unlockConditions;
  std::string merchantDes;
  std::string firstDialogue;
  std::vector<std::string> dialogues;
  std::string MerchantSkin;
  std::string clip;  // animation clip name
};
