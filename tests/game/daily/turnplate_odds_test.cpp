// The wheel's draw and its running highlight, apart from the panel: which entry a number picks,
// which tables can be drawn from, where the highlight stops from any start, how fast it steps,
// and that the shipped wheel pays each entry as often as its chance says.
#include "game/daily/turnplate_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "game/daily/turnplate_spin.h"
#include "game/data/static_data_reader.h"

namespace {

std::vector<ProbabilityReward> Table(std::vector<float> chances) {
  std::vector<ProbabilityReward> out;
  for (float p : chances) {
    ProbabilityReward e;
    e.probability = p;
    out.push_back(e);
  }
  return out;
}

// Runs a planned spin to its end with frames of `dt` seconds; the slot it stops on.
int RunToStop(TurnplateSpin& spin, int steps, float dt = 0.1f) {
  spin.Start(steps);
  for (int frame = 0; frame < 100000; ++frame)
    if (spin.Advance(dt) == TurnplateSpin::Tick::Stopped) return spin.currentAward;
  return -1;
}

TEST(TurnplateOdds, DrawsTheFirstEntryWhoseRunningSumReachesTheNumber) {
  const auto quarters = Table({0.25f, 0.25f, 0.25f, 0.25f});
  struct Case {
    float r;
    int entry;
  } cases[] = {{0, 0}, {0.1f, 0}, {0.25f, 0}, {0.26f, 1}, {0.6f, 2}, {0.99f, 3}, {1, 3}};
  for (const Case& c : cases) EXPECT_EQ(TurnplateOdds::Draw(quarters, c.r), c.entry) << c.r;
  // Four quarters, r = 0.6 and the highlight on slot 0: entry 2, which 42 steps reach (42 + 2
  // would stop on slot 0 and pay another entry).
  EXPECT_EQ(TurnplateOdds::StepsToStop(0, TurnplateOdds::Draw(quarters, 0.6f), 4), 42);
  EXPECT_EQ(TurnplateOdds::StepsToStop(1, 2, 4), 45);
  EXPECT_EQ(TurnplateOdds::Draw({}, 0.5f), -1);
}

TEST(TurnplateOdds, OnlyAWholeTableOfChancesCanBeDrawnFrom) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> chances;
    bool drawable;
  } cases[] = {
      {{0.25f, 0.2f, 0.1f, 0.15f, 0.15f, 0.05f, 0.05f, 0.05f}, true},
      {{1}, true},
      {{0, 1, 0}, true},
      {{}, false},
      {{0.3f, 0.5f}, false},  // adds up to 0.8: the rest would fall on the last slot
      {{0.5f, 0.6f}, false},
      {{1.2f, -0.2f}, false},
      {{nan, 1}, false},
      {{std::numeric_limits<float>::infinity(), 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TurnplateOdds::Check(Table(c.chances)).empty(), c.drawable)
        << ::testing::PrintToString(c.chances);
}

TEST(TurnplateOdds, TheHighlightStopsOnTheDrawnEntryFromEveryStartForAnySlotCount) {
  for (int slots : {1, 2, 3, 5, 7, 8, 12}) {
    for (int start = 0; start < slots; ++start) {
      for (int drawn = 0; drawn < slots; ++drawn) {
        TurnplateSpin spin;
        spin.slotCount = slots;
        spin.currentAward = start;
        const int steps = TurnplateOdds::StepsToStop(start, drawn, slots);
        EXPECT_GE(steps, TurnplateOdds::kBaseSteps);
        EXPECT_LT(steps, TurnplateOdds::kBaseSteps + slots);
        EXPECT_EQ(RunToStop(spin, steps), drawn)
            << slots << " slots, from " << start << " to " << drawn;
      }
    }
  }
}

TEST(TurnplateSpin, StepsComeNoFasterThanAFifthAndNoSlowerThanATenthOfASecond) {
  struct Case {
    float speed, addSpeed;
  } cases[] = {{0.06f, 0.012f}, {0.001f, -0.5f}, {5, 3}, {0.1f, 0.2f}, {0.05f, -0.2f}};
  constexpr float kFrame = 0.004f;
  for (const Case& c : cases) {
    TurnplateSpin spin;
    spin.slotCount = 8;
    spin.speed = c.speed;
    spin.addSpeed = c.addSpeed;
    spin.Start(60);
    float sinceStep = 0, shortest = 1e9f, longest = 0;
    bool first = true;
    for (int frame = 0; frame < 100000 && spin.running(); ++frame) {
      TurnplateSpin::Tick t = spin.Advance(kFrame);
      sinceStep += kFrame;
      if (t != TurnplateSpin::Tick::Stepped && t != TurnplateSpin::Tick::Stopped) continue;
      if (!first) {
        shortest = std::min(shortest, sinceStep);
        longest = std::max(longest, sinceStep);
      }
      first = false;
      sinceStep = 0;
    }
    EXPECT_FALSE(spin.running());
    EXPECT_GE(shortest, TurnplateSpin::kMinStepSeconds) << c.speed << " " << c.addSpeed;
    EXPECT_LE(longest, TurnplateSpin::kMaxStepSeconds + 2 * kFrame) << c.speed << " " << c.addSpeed;
  }
}

TEST(TurnplateSpin, SlowsDownOncePerLapNearTheEndAndSpeedsUpBefore) {
  TurnplateSpin spin;
  spin.slotCount = 8;
  spin.speed = 0.075f;
  spin.addSpeed = 0.01f;
  spin.Start(42);
  std::vector<float> atLap;
  while (spin.running())
    if (spin.Advance(0.2f) == TurnplateSpin::Tick::Stepped && spin.currentAward == 0)
      atLap.push_back(spin.speed);
  // Laps end with 34, 26, 18, 10 and 2 steps left: faster once, then slower (the last change
  // goes past the limit and is clamped on the next frame).
  const std::vector<float> expected{0.065f, 0.075f, 0.085f, 0.095f, 0.105f};
  ASSERT_EQ(atLap.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(atLap[i], expected[i], 1e-6f) << i;
}

TEST(TurnplateOdds, TheShippedWheelPaysEveryEntryAsOftenAsItsChance) {
  std::ifstream file(std::string(MOSSGATE_SOURCE_DIR) + "/content/Config/TurnplateDatas.json");
  ASSERT_TRUE(file.good());
  const std::vector<TurnplateData> sectors =
      StaticDataReader::ReadTurnplateDatas(nlohmann::ordered_json::parse(file));
  std::vector<ProbabilityReward> entries;
  for (const TurnplateData& s : sectors) entries.push_back(Table({s.pre}).front());
  ASSERT_EQ(TurnplateOdds::Check(entries), "");

  constexpr int kSpins = 200000;
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> unit(0, 1);
  TurnplateSpin spin;
  spin.slotCount = static_cast<int>(entries.size());
  std::vector<int> stops(entries.size());
  for (int i = 0; i < kSpins; ++i) {
    const int drawn = TurnplateOdds::Draw(entries, unit(random));
    const int stop =
        RunToStop(spin, TurnplateOdds::StepsToStop(spin.currentAward, drawn, spin.slotCount), 1);
    ASSERT_EQ(stop, drawn);
    ++stops[static_cast<size_t>(stop)];
  }
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_NEAR(100.0 * stops[i] / kSpins, 100.0 * entries[i].probability, 0.5) << sectors[i].name;
}

TEST(TurnplateOdds, PercentsShowTheDigitsThatMatter) {
  EXPECT_EQ(TurnplateOdds::Percent(0.25f), "25%");
  EXPECT_EQ(TurnplateOdds::Percent(0.05f), "5%");
  EXPECT_EQ(TurnplateOdds::Percent(0.025f), "2.5%");
  EXPECT_EQ(TurnplateOdds::Percent(0.0125f), "1.25%");
  EXPECT_EQ(TurnplateOdds::Percent(1), "100%");
}

}  // namespace
