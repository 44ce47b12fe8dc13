#include "sdk/ad_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::string>;

struct Sent {
  Codes codes;
  sdk::AdSimulator::Send sink() {
    return [this](const std::string& c) { codes.push_back(c); };
  }
  // The codes since the last call.
  Codes Take() { return std::exchange(codes, {}); }
};

// Initialised, both loads answered.
sdk::AdSimulator Ready(Sent& sent, sdk::AdSettings settings = {}) {
  sdk::AdSimulator ads(settings, sent.sink(), 1);
  ads.Init();
  ads.Tick(settings.loadSeconds);
  sent.Take();
  return ads;
}

TEST(AdSimulator, InitialisationStartsBothLoadsWhichAnswerAfterTheLoadTime) {
  Sent sent;
  sdk::AdSimulator ads({.loadSeconds = 1}, sent.sink(), 1);
  EXPECT_FALSE(ads.HasRewardAd());  // nothing before the game initialises the SDK
  ads.Init();
  EXPECT_EQ(sent.Take(), (Codes{"INIT_SUCCEED", "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING"}));
  ads.Tick(0.6);
  EXPECT_FALSE(ads.HasRewardAd());
  EXPECT_FALSE(ads.HasInterstitial());
  EXPECT_TRUE(sent.Take().empty());
  ads.Tick(0.5);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_LOADED", "INTERSTITIAL_LOADED"}));
  EXPECT_TRUE(ads.HasRewardAd());
  EXPECT_TRUE(ads.HasInterstitial());
  ads.Init();  // a second initialisation is not a new one
  EXPECT_TRUE(sent.Take().empty());
}

TEST(AdSimulator, ConfiguredInitialisationFailureLeavesNoAdverts) {
  Sent sent;
  sdk::AdSimulator ads({.initFailRate = 1}, sent.sink(), 1);
  ads.Init();
  ads.Tick(60);
  EXPECT_EQ(sent.Take(), (Codes{"INIT_FAIL"}));
  EXPECT_FALSE(ads.HasRewardAd());
  EXPECT_FALSE(ads.HasInterstitial());
  EXPECT_FALSE(ads.ShowRewardAd());
  EXPECT_FALSE(ads.ShowInterstitial());
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_PLAY_ERROR", "REWARD_CLOSE", "INTERSTITIAL_FAILED"}));
}

TEST(AdSimulator, RewardedVideoWatchedToTheEndCompletesClosesAndLoadsTheNext) {
  Sent sent;
  sdk::AdSimulator ads = Ready(sent, {.videoSeconds = 5, .loadSeconds = 0.5});
  ASSERT_TRUE(ads.ShowRewardAd());
  EXPECT_EQ(ads.showing(), sdk::AdKind::Rewarded);
  EXPECT_FALSE(ads.HasRewardAd());      // the loaded one is being used
  EXPECT_FALSE(ads.HasInterstitial());  // nothing else while it plays
  EXPECT_EQ(ads.countdown(), 5);
  ads.Tick(0.5);
  EXPECT_EQ(ads.countdown(), 5);
  ads.Tick(0.5);
  EXPECT_EQ(ads.countdown(), 4);
  ads.Click();
  ads.Tick(3.9);
  EXPECT_EQ(ads.countdown(), 1);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_OPEN", "REWARD_CLICK"}));
  ads.Tick(0.2);
  EXPECT_EQ(ads.showing(), sdk::AdKind::None);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_COMPLETE", "REWARD_CLOSE", "REWARD_REQUESTING"}));
  ads.Close();  // nothing left to close
  ads.Click();
  EXPECT_TRUE(sent.Take().empty());
  EXPECT_FALSE(ads.HasRewardAd());  // the next one is still loading
  ads.Tick(0.5);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_LOADED"}));
  EXPECT_TRUE(ads.HasRewardAd());
}

TEST(AdSimulator, ClosingEarlySendsOnlyCloseAndInterstitialsSendTheirOwnCodes) {
  Sent sent;
  sdk::AdSimulator ads = Ready(sent, {.videoSeconds = 5, .loadSeconds = 0});
  ASSERT_TRUE(ads.ShowRewardAd());
  ads.Tick(4.99);
  ads.Close();
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING"}));

  ASSERT_TRUE(ads.ShowInterstitial());
  ads.Click();
  ads.Tick(1);
  ads.Close();
  EXPECT_EQ(sent.Take(), (Codes{"INTERSTITIAL_OPEN", "INTERSTITIAL_CLICK", "REWARD_LOADED",
                                "INTERSTITIAL_CLOSE", "INTERSTITIAL_REQUESTING"}));
}

// A show that cannot be served is answered with a failure, and only a request that no video of
// its own will end is closed.
TEST(AdSimulator, ShowRequestsThatCannotBeServedAnswerWithAFailure) {
  struct Case {
    const char* name;
    bool rewarded;  // what is asked for
    int before;     // 0: nothing showing, 1: a rewarded video, 2: an interstitial showing
    bool loaded;    // whether the asked-for kind had an advert loaded
    Codes answer;
  } cases[] = {
      {"rewarded over a rewarded video", true, 1, true, {"REWARD_PLAY_ERROR"}},
      {"rewarded over an interstitial", true, 2, true, {"REWARD_PLAY_ERROR", "REWARD_CLOSE"}},
      {"rewarded with none loaded", true, 0, false, {"REWARD_PLAY_ERROR", "REWARD_CLOSE"}},
      {"interstitial over a rewarded video", false, 1, true, {"INTERSTITIAL_FAILED"}},
      {"interstitial over an interstitial", false, 2, true, {"INTERSTITIAL_FAILED"}},
      {"interstitial with none loaded", false, 0, false, {"INTERSTITIAL_FAILED"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent sent;
    double fill = c.loaded ? 1 : 0;
    sdk::AdSimulator ads =
        Ready(sent, {.adFillRate = fill, .interstitialFillRate = fill, .loadSeconds = 0});
    if (c.before == 1) {
      ASSERT_TRUE(ads.ShowRewardAd());
    }
    if (c.before == 2) {
      ASSERT_TRUE(ads.ShowInterstitial());
    }
    sdk::AdKind was = ads.showing();
    sent.Take();
    EXPECT_FALSE(c.rewarded ? ads.ShowRewardAd() : ads.ShowInterstitial());
    EXPECT_EQ(sent.Take(), c.answer);
    EXPECT_EQ(ads.showing(), was);  // the advert on screen plays on
  }
}

TEST(AdSimulator, AFailedLoadStandsForTheRetryTimeThenLoadsAgain) {
  Sent sent;
  sdk::AdSimulator ads({.adFillRate = 0, .loadSeconds = 1, .retrySeconds = 30}, sent.sink(), 3);
  ads.Init();
  ads.Tick(1);
  EXPECT_EQ(sent.Take(), (Codes{"INIT_SUCCEED", "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING",
                                "REWARD_FAILED", "INTERSTITIAL_LOADED"}));
  // The answer holds however often the game asks, even after the fill comes back.
  auto s = ads.settings();
  s.adFillRate = 1;
  ads.SetSettings(s);
  for (int i = 0; i < 29; ++i) {
    EXPECT_FALSE(ads.HasRewardAd());
    ads.Tick(1);
  }
  EXPECT_TRUE(sent.Take().empty());
  ads.Tick(1);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_REQUESTING"}));
  ads.Tick(1);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_LOADED"}));
  EXPECT_TRUE(ads.HasRewardAd());
}

TEST(AdSimulator, FillRateDecidesHowManyLoadsAreFilled) {
  struct Case {
    double rate;
    int minHits, maxHits;  // of 400 loads
  } cases[] = {{0, 0, 0}, {1, 400, 400}, {0.5, 160, 240}, {-3, 0, 0}, {7, 400, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Sent sent;
    sdk::AdSimulator ads({.adFillRate = c.rate, .loadSeconds = 0, .retrySeconds = 0}, sent.sink(),
                         42);
    ads.Init();
    int hits = 0;
    // Each filled load is shown and closed at once, so the next load draws again.
    for (int load = 0; load < 400; ++load) {
      ads.Tick(0);  // the load answers
      if (ads.HasRewardAd()) {
        ++hits;
        ASSERT_TRUE(ads.ShowRewardAd());
        ads.Close();
      } else {
        ads.Tick(0);  // the failure's standing ends and the next request goes out
      }
    }
    EXPECT_GE(hits, c.minHits);
    EXPECT_LE(hits, c.maxHits);
  }
}

TEST(AdSimulator, PlayErrorsEndTheRequestWithoutAVideoAndTheNextOneLoads) {
  Sent sent;
  sdk::AdSimulator ads = Ready(sent, {.loadSeconds = 0, .playErrorRate = 1});
  EXPECT_TRUE(ads.HasRewardAd());
  EXPECT_FALSE(ads.ShowRewardAd());
  EXPECT_EQ(ads.showing(), sdk::AdKind::None);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_PLAY_ERROR", "REWARD_CLOSE", "REWARD_REQUESTING"}));
  ads.Tick(0);
  EXPECT_EQ(sent.Take(), (Codes{"REWARD_LOADED"}));
}

}  // namespace
