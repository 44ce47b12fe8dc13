/*
 * Does the wheel's arithmetic and keeps no state. Draw and StepsToStop do not test the chances, so
 * a table has to pass Check before it is drawn from; the index from Draw then goes into
 * StepsToStop.
 */
#include "game/daily/turnplate_odds.h"

#include <cmath>
#include <cstdio>

std::string TurnplateOdds::Check(const std::vector<ProbabilityReward>& entries) {
  if (entries.empty()) return "no entries";
  double sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const float p = entries[i].probability;
    // Tested before summing: a NaN compares false with everything, so it would slip past both the
    // sign test and the tolerance test below.
    if (!std::isfinite(p) || p < 0)
      return "entry " + std::to_string(i) + " has the chance " + std::to_string(p);
    sum += p;
  }
  if (std::fabs(sum - 1.0) > kSumTolerance)
    return "the chances add up to " + std::to_string(sum) + ", not 1";
  return {};
}

int TurnplateOdds::Draw(const std::vector<ProbabilityReward>& entries, float r) {
  if (entries.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    sum += entries[i].probability;
    if (sum >= r) return static_cast<int>(i);
  }
  return static_cast<int>(entries.size()) - 1;
}

int TurnplateOdds::StepsToStop(int current, int drawn, int slots) {
  if (slots <= 0) return kBaseSteps;
  // The slot reached after the base run. With 8 slots, from 3 to 1: (3 + 42) % 8 is 5, and 1 - 5
  // is -4, which the added 8 turns into 4, so the run is 46 steps and ends on 49 % 8 = 1.
  const int after = (current + kBaseSteps) % slots;
  return kBaseSteps + ((drawn - after) % slots + slots) % slots;
}

std::string TurnplateOdds::Percent(float probability) {
  char text[32];
  const double percent = probability * 100.0;
  // Whole percents without a fraction; others with the digits that matter (at most two).
  if (std::fabs(percent - std::round(percent)) < 1e-6)
    std::snprintf(text, sizeof text, "%.0f%%", percent);
  else if (std::fabs(percent * 10 - std::round(percent * 10)) < 1e-6)
    std::snprintf(text, sizeof text, "%.1f%%", percent);
  else
    std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}
