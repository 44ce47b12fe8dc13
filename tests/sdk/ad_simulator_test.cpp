#include "sdk/ad_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sent {
  std::vector<std::string> codes;
  sdk::AdSimulator::Send sink() {
    return [this](const std::string& c) { codes.push_back(c); };
  }
};

TEST(AdSimulator, RewardedVideoWatchedToTheEndCompletesThenCloses) {
  Sent sent;
  sdk::AdSimulator ads({.videoSeconds = 5}, sent.sink(), 1);
  ads.ShowRewardAd();
  EXPECT_EQ(ads.showing(), sdk::AdKind::Rewarded);
  EXPECT_EQ(ads.countdown(), 5);
  ads.Tick(0.5);
  EXPECT_EQ(ads.countdown(), 5);
  ads.Tick(0.5);
  EXPECT_EQ(ads.countdown(), 4);
  ads.Tick(3.9);
  EXPECT_EQ(ads.countdown(), 1);
  EXPECT_EQ(sent.codes, (std::vector<std::string>{"REWARD_OPEN"}));
  ads.Tick(0.2);
  EXPECT_EQ(ads.showing(), sdk::AdKind::None);
  EXPECT_EQ(sent.codes,
            (std::vector<std::string>{"REWARD_OPEN", "REWARD_COMPLETE", "REWARD_CLOSE"}));
  ads.Close();  // nothing left to close
  EXPECT_EQ(sent.codes.size(), 3u);
}

TEST(AdSimulator, ClosingEarlySendsOnlyCloseAndInterstitialsSendTheirClose) {
  Sent sent;
  sdk::AdSimulator ads({.videoSeconds = 5}, sent.sink(), 1);
  ads.ShowRewardAd();
  ads.Tick(4.99);
  ads.ShowRewardAd();  // ignored while one shows
  ads.Close();
  EXPECT_EQ(sent.codes, (std::vector<std::string>{"REWARD_OPEN", "REWARD_CLOSE"}));

  sent.codes.clear();
  ads.ShowInterstitial();
  ads.Tick(1);
  ads.Close();
  ads.ShowInterstitial();
  ads.Tick(6);
  EXPECT_EQ(sent.codes, (std::vector<std::string>{"INTERSTITIAL_OPEN", "INTERSTITIAL_CLOSE",
                                                  "INTERSTITIAL_OPEN", "INTERSTITIAL_CLOSE"}));
}

TEST(AdSimulator, FillRateDecidesAvailability) {
  Sent sent;
  struct Case {
    double rate;
    int minHits, maxHits;  // of 1000 draws
  } cases[] = {{0, 0, 0}, {1, 1000, 1000}, {0.5, 430, 570}, {-3, 0, 0}, {7, 1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    sdk::AdSimulator ads({.adFillRate = c.rate, .interstitialFillRate = 1 - c.rate}, sent.sink(),
                         42);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) hits += ads.HasRewardAd();
    EXPECT_GE(hits, c.minHits);
    EXPECT_LE(hits, c.maxHits);
  }
  EXPECT_TRUE(sent.codes.empty());  // asking never shows anything
}

}  // namespace
