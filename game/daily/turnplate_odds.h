#pragma once
// The lucky wheel's draw: which entry a random number picks, whether a table of chances can be
// drawn from at all, and how far the highlight has to run to stop on the drawn entry.
#include <string>
#include <vector>

#include "game/data/probability_reward.h"

class TurnplateOdds {
 public:
  // Every spin runs at least this many steps, so the highlight laps the ring a few times.
  static constexpr int kBaseSteps = 42;
  // How far the chances may add up away from 1 and still count as a whole table.
  static constexpr float kSumTolerance = 1e-4f;

  // Empty when the chances can be drawn from: at least one entry, each finite and not
  // negative, adding up to 1. Otherwise the reason, for the log.
  static std::string Check(const std::vector<ProbabilityReward>& entries);
  // The first entry whose running sum of chances reaches `r` (in [0, 1]); the last entry when
  // rounding leaves the sum just below `r`. -1 without entries.
  static int Draw(const std::vector<ProbabilityReward>& entries, float r);
  // Steps from slot `current` that end on slot `drawn` of a ring of `slots`: the base run plus
  // the distance left to the drawn slot, so the stop is the drawn entry from any start.
  static int StepsToStop(int current, int drawn, int slots);
  // The chance as the odds list shows it ("25%", "2.5%").
  static std::string Percent(float probability);
};
