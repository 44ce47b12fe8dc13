#pragma once
// The purpose of a rewarded video. Member names go to analytics as they stand.
#include <string>

enum class RewardType {
  Turntable = 0,
  Reward_Physical = 1,
  Reward_Merchant = 2,
  Five_Special = 3,
  Unlock_Imagination = 4,
  Unlock_Storage = 5,
  Unlock_Assistant = 6,
  Treasure_Open = 7,
  Treasure_CD = 8,
  Unlock_Furniture = 9,
  Unlock_Catroom = 10,
  Task_Random = 11,
  Prop_Find = 12,
  Prop_Imagination = 13,
  Prop_Storage = 14,
  Cat_Food = 15,
  Cat_Fondle = 16,
};

// The member name ("Prop_Find"); a value outside the enumeration gives its number.
std::string RewardTypeName(RewardType type);
