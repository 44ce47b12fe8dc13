// How often an event kind comes: the decision cycle, its chances and its cap on successes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "game/events/event_generation_rule.h"
#include "game/events/event_scene_setup.h"
#include "game/home/create_home_scence.h"

namespace {

// Tests how an event rule decides and how rules are read from JSON. RuleOf builds a rule from
// plain numbers, and the tests call Decide on it repeatedly, because a rule carries its counters
// from one call to the next. The first test measures chances over many seeded runs; the next two
// use a chance of 1, so their results are exact.
EventGenerationRule RuleOf(HomeEventType type, int maxNum, int maxDecide, int minDecide,
                           float success, float delta) {
  EventGenerationRule rule;
  rule.homeEventType = type;
  rule.maxNum = maxNum;
  rule.maxDecide = maxDecide;
  rule.minDecide = minDecide;
  rule.decideSuccess = success;
  rule.decideDelta = delta;
  return rule;
}

// Successes in one cycle of a rule that always wins its draw.
int SuccessesPerCycle(EventGenerationRule& rule) {
  int won = 0;
  // The rule comes by reference, so its counters stay used up after this loop and the caller can
  // go on into the next cycle.
  for (int i = 0; i < rule.maxDecide; ++i) won += rule.Decide(rule.homeEventType);
  return won;
}

TEST(GenerationRule, ARepairRuleFailsFirstThenGrowsItsChanceAndStartsOverAfterFiveDecisions) {
  eng::Harness h;  // the draws come from the running app's random numbers
  eng::Random::InitState(2026);
  constexpr int kRuns = 20000;
  std::vector<int> wins(9, 0);
  for (int run = 0; run < kRuns; ++run) {
    EventGenerationRule rule = RuleOf(HomeEventType::Repair, 5, 5, 2, 0.2f, 0.1f);
    for (int decision = 1; decision <= 8; ++decision)
      wins[decision] += rule.Decide(HomeEventType::Repair);
  }
  // Index 0 is unused. Decision 1 fails, then the chance is 0.2 and gains 0.1 each time, reaching
  // 0.5 at decision 5. Decisions 6 and 7 both fail, one more than in the first cycle, so 0.2
  // returns only at decision 8.
  const double expected[] = {0, 0, 0.2, 0.3, 0.4, 0.5, 0, 0, 0.2};
  for (int decision = 1; decision <= 8; ++decision) {
    SCOPED_TRACE(decision);
    EXPECT_NEAR(wins[decision] / double(kRuns), expected[decision], 0.015);
  }
}

TEST(GenerationRule, ARuleDecidesOnlyForItsOwnKind) {
  eng::Harness h;
  EventGenerationRule rule = RuleOf(HomeEventType::Clear, 3, 5, 0, 1, 0);
  EXPECT_FALSE(rule.Decide(HomeEventType::Repair));
  EXPECT_EQ(rule.currentNum, 0);  // another kind's decision does not count
  EXPECT_TRUE(rule.Decide(HomeEventType::Clear));
}

TEST(GenerationRule, ACycleAllowsOneMoreSuccessThanItsKindsMaximum) {
  struct Case {
    HomeEventType type;
    int maxNum;
    int areaLevel;
    int successes;
  };
  // Repair shows the plain sum: a maximum of 1 gives 2 successes, 0 gives 1 and -1 gives none.
  // Clear's 20 is held to 10 first, hence 11.
  const Case cases[] = {
      {HomeEventType::Repair, 1, 1, 2},   {HomeEventType::Repair, 0, 1, 1},
      {HomeEventType::Repair, -1, 1, 0},  {HomeEventType::Clear, 20, 1, 11},   // at most 10
      {HomeEventType::Clear, 2, 1, 3},    {HomeEventType::Merchant, 5, 1, 0},  // not before area 2
      {HomeEventType::Merchant, 5, 2, 2}, {HomeEventType::Interflow, 3, 1, 4},
  };
  eng::Harness h;
  // areaLevel is static and outlives this test, so it is put back at the end. The checks in
  // between are EXPECTs, which do not return early and skip that.
  const int level = CreateHomeScence::areaLevel;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.type) << " max " << c.maxNum << " area " << c.areaLevel);
    CreateHomeScence::areaLevel = c.areaLevel;
    EventGenerationRule rule = RuleOf(c.type, c.maxNum, 30, 0, 1, 0);
    EXPECT_EQ(SuccessesPerCycle(rule), c.successes);
    // The 31st decision starts the next cycle afresh, which has the same room.
    int next = 0;
    for (int i = 0; i <= 30; ++i) next += rule.Decide(c.type);
    EXPECT_EQ(next, c.successes);
  }
  CreateHomeScence::areaLevel = level;
}

TEST(GenerationRule, RulesOfUnknownKindsOrBadFieldsAreLeftOutAndTheRestKept) {
  const auto rules = event_scene_setup::ReadRules(nlohmann::ordered_json::parse(R"([
      {"homeEventType": "Clear", "maxNum": 3, "maxDecide": 5, "minDecide": 1,
       "decideDelta": 0.1, "decideSuccess": 0.5},
      {"homeEventType": "Gossip", "maxNum": 1},
      {"homeEventType": "Repair", "maxNum": "many"},
      {"maxNum": 2},
      "Repair",
      {"homeEventType": "Merchant", "maxDecide": 10, "minDecide": 5}])"));
  // Only the first and last entries survive. The last has no maxNum, so a missing number does not
  // drop a rule, while one of the wrong type does.
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].homeEventType, HomeEventType::Clear);
  EXPECT_EQ(rules[0].maxDecide, 5);
  EXPECT_FLOAT_EQ(rules[0].decideSuccess, 0.5f);
  EXPECT_EQ(rules[1].homeEventType, HomeEventType::Merchant);
  EXPECT_EQ(rules[1].minDecide, 5);
  EXPECT_TRUE(event_scene_setup::ReadRules(nlohmann::ordered_json::object()).empty());
}

}  // namespace
