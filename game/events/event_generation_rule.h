#pragma once
// How often one kind of home event comes. Decisions run in cycles of `maxDecide`: the first
// `minDecide` - 1 of a cycle always fail, later ones succeed with a chance that starts at
// `decideSuccess` and grows by `decideDelta` per decision, and a cycle allows at most
// GetMaxNum() + 1 successes.
#include "game/data/data_enums.h"

class EventGenerationRule {
 public:
  bool Decide(HomeEventType t);
  // The cap on successes per cycle (less one) for this rule's kind, from the state of the home.
  int GetMaxNum() const;

  HomeEventType homeEventType = HomeEventType::Clear;
  int maxNum = 0;
  int maxDecide = 0;
  int minDecide = 0;
  float decideDelta = 0;
  float decideSuccess = 0;
  int currentNum = 0;
  int currentTriggerNum = 0;
};
