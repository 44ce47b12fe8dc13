#include "game/data/home_event_data.h"

#include "engine/core/random.h"

std::string HomeEventData::GetRubbish() const {
  if (rubbish.empty()) return {};
  return rubbish[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(rubbish.size())))];
}

std::vector<RewardItemData> MerchantData::GetRandomRewards() const {
  if (probabilityRewards.empty()) return {};
  const auto& lines = probabilityRewards.front().reawardItemDatas;
  // A pool of one gives its one line; drawing a second different one would never end.
  if (lines.size() < 2) return {lines.begin(), lines.end()};
  const int n = static_cast<int>(lines.size());
  int first = eng::Random::Range(0, n);
  int second = first;
  while (second == first) second = eng::Random::Range(0, n);  // a repeat is drawn again
  return {lines[static_cast<size_t>(first)], lines[static_cast<size_t>(second)]};
}
