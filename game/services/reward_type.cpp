/*
 * Maps a reward purpose to the text used in logs and analytics, by using its numeric value as an
 * index into a name table.
 */
#include "game/services/reward_type.h"

#include <array>

std::string RewardTypeName(RewardType type) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "Turntable",          "Reward_Physical",  "Reward_Merchant",  "Five_Special",
      "Unlock_Imagination", "Unlock_Storage",   "Unlock_Assistant", "Treasure_Open",
      "Treasure_CD",        "Unlock_Furniture", "Unlock_Catroom",   "Task_Random",
      "Prop_Find",          "Prop_Imagination", "Prop_Storage",     "Cat_Food",
      "Cat_Fondle"};
  // Table order must follow the enum's values: 12 gives "Prop_Find" and 16 "Cat_Fondle", while 17
  // or -1 falls through to its digits.
  auto index = static_cast<int>(type);
  if (index >= 0 && index < static_cast<int>(kNames.size())) return std::string(kNames[index]);
  return std::to_string(index);  // as the usual enum-to-text conversion does for odd values
}
