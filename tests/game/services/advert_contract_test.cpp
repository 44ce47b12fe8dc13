// The request-and-callback contract every advert-paid feature relies on, played against the
// desktop SDK (and without one).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/ui/button.h"
#include "game/services/test_button.h"
#include "tests/game/services/advert_fixture.h"

namespace {

// Plays advert requests through the scene AdvertScene builds and compares what comes out at three
// points: the codes the bridge raised (Heard), the counters on CountingRequester, and the lines in
// the analytics log (CountEvents). A request goes from the requester to the SDK, and the SDK's
// codes come back on later frames through the bridge and the controller's callback lists. Tests
// therefore step or advance the harness before they look at an answer. Those callback lists are
// static, so listeners a test adds must be taken off again before its locals go.
int CountEvents(const std::vector<std::string>& lines, const std::string& event,
                const std::string& adType) {
  int n = 0;
  for (auto& l : lines) {
    auto j = nlohmann::json::parse(l);
    // The properties are looked into only once the event name matches, as other events may carry
    // null there.
    if (j["event"] == event && j["properties"]["ad_type"] == adType) ++n;
  }
  return n;
}

// Every SDK code the game's bridge raised, by name, in arrival order.
struct Heard {
  // The address of this object is both the subscription key and what the lambdas capture, so a
  // Heard must stay where it was built until its destructor has run.
  explicit Heard(ADMananger* bridge) : bridge_(bridge) {
    struct Slot {
      ADMananger::Action ADMananger::*slot;
      const char* name;
    };
    // The first entry is spelled out as Slot so that the braced list has a type to deduce; the
    // rest follow it.
    for (Slot s : {Slot{&ADMananger::onInitAdsSucceed, "INIT_SUCCEED"},
                   {&ADMananger::onInitAdsFailed, "INIT_FAIL"},
                   {&ADMananger::onRewardRequest, "REWARD_REQUESTING"},
                   {&ADMananger::onRewardLoaded, "REWARD_LOADED"},
                   {&ADMananger::onRewardLoadFialed, "REWARD_FAILED"},
                   {&ADMananger::onRewardOpen, "REWARD_OPEN"},
                   {&ADMananger::onRewardPlayError, "REWARD_PLAY_ERROR"},
                   {&ADMananger::onRewardComplete, "REWARD_COMPLETE"},
                   {&ADMananger::onRewardInterrupt, "REWARD_CLOSE"},
                   {&ADMananger::onInterstitialRequest, "INTERSTITIAL_REQUESTING"},
                   {&ADMananger::onInterstitialLoaded, "INTERSTITIAL_LOADED"},
                   {&ADMananger::onInterstitialLoadedFailed, "INTERSTITIAL_FAILED"},
                   {&ADMananger::onInterstitialOpen, "INTERSTITIAL_OPEN"},
                   {&ADMananger::onInterstitialClose, "INTERSTITIAL_CLOSE"}}) {
      std::string name = s.name;
      (bridge->*s.slot).Add(this, [this, name] { codes.push_back(name); });
      slots_.push_back(s.slot);
    }
  }
  // Asks the reference first, because the bridge may already have gone with its scene; only a
  // living one has slots to leave.
  ~Heard() {
    if (ADMananger* bridge = bridge_.get())
      for (auto slot : slots_) (bridge->*slot).Remove(this);
  }
  // Empties the record as it returns it, so each check sees just the codes raised since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(codes, {}); }
  std::vector<std::string> codes;

 private:
  eng::Ref<ADMananger> bridge_;
  std::vector<ADMananger::Action ADMananger::*> slots_;
};

TEST(AdvertContract, TheGameHearsHowEachLoadWasAnswered) {
  struct Case {
    const char* name;
    sdk::AdSettings ads;
    bool initialised, rewardReady, interstitialReady;
    // The whole sequence is compared, so an extra, missing or reordered code fails the case.
    std::vector<std::string> heard;  // from the initialisation on, after the first loads
  } cases[] = {
      {"filled",
       {.loadSeconds = 0.2},
       true,
       true,
       true,
       {"INIT_SUCCEED", "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING", "REWARD_LOADED",
        "INTERSTITIAL_LOADED"}},
      {"no fill",
       {.adFillRate = 0, .interstitialFillRate = 0, .loadSeconds = 0.2},
       true,
       false,
       false,
       {"INIT_SUCCEED", "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING", "REWARD_FAILED",
        "INTERSTITIAL_FAILED"}},
      {"initialisation failed", {.initFailRate = 1}, false, false, false, {"INIT_FAIL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the scene so that it outlives it: codes may arrive while the scene exists,
    // and the destructor then copes with a bridge that is gone.
    std::unique_ptr<Heard> heard;
    // Subscribing after construction would be too late, since the constructor already steps past
    // the initialisation and the first loads. With loadSeconds at 0.2 it advances 0.3 seconds,
    // enough for both answers.
    AdvertScene s(true, c.ads, "adverts-heard",
                  [&](ADMananger* bridge) { heard = std::make_unique<Heard>(bridge); });
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->Take(), c.heard);
    EXPECT_EQ(s.bridge->isInitAdsSucceed, c.initialised);
    EXPECT_EQ(s.bridge->IsAvailableRewardVideo(), c.rewardReady);
    EXPECT_EQ(s.bridge->IsAvailableInterstitial(), c.interstitialReady);
    // The answer holds while the game asks again and again.
    for (int i = 0; i < 20; ++i) {
      // Twenty rounds of half a second cover ten seconds of play.
      s.h.Advance(0.5);
      EXPECT_EQ(s.bridge->IsAvailableRewardVideo(), c.rewardReady);
    }
    if (!c.rewardReady) {
      // Covers both ways of having no video, no fill and failed initialisation: the requester is
      // told once and is free to ask again.
      s.requester->ShowReward(RewardType::Reward_Physical);
      EXPECT_EQ(s.requester->notAvailable, 1);
      EXPECT_FALSE(s.requester->onPlaying);
    }
  }
}

TEST(AdvertContract, AShowWhileAVideoPlaysIsAnsweredWithAFailureAndTheVideoStillPays) {
  AdvertScene s(true);
  Heard heard(s.bridge);
  s.requester->ShowReward(RewardType::Reward_Physical);
  // Codes are delivered by stepping, not inside ShowReward, so nothing would be heard yet without
  // this.
  s.h.Step(2);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"REWARD_OPEN"});
  // Callers that skip the availability question: a second rewarded video, an interstitial.
  s.bridge->ShowRewardVideo("Reward_Physical");
  // Refused because the rewarded video holds the screen; each refused call gets the failure code
  // of its own kind.
  s.bridge->ShowInterstitial();
  s.h.Step(2);
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"REWARD_PLAY_ERROR", "INTERSTITIAL_FAILED"}));
  // A play error alone leaves the request open. It is a following REWARD_CLOSE that ends it, as in
  // the test of a video that fails to play.
  EXPECT_TRUE(s.requester->onPlaying);  // the failure ends nothing
  EXPECT_EQ(s.desktop->ads().showing(), sdk::AdKind::Rewarded);
  // The video lasts 5 seconds here, so 6 seconds cover its end and leave time for the next one to
  // be requested and loaded.
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 1);
  EXPECT_EQ(s.requester->closed, 0);
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"REWARD_COMPLETE", "REWARD_CLOSE",
                                                    "REWARD_REQUESTING", "REWARD_LOADED"}));
  // Two rewarded shows were asked for, but the refused one must not add a second finish.
  EXPECT_EQ(CountEvents(s.AnalyticsLines(), "FinishAD", "Reward_Physical"), 1);
}

TEST(AdvertContract, AVideoThatFailsToPlayEndsTheRequestUnpaid) {
  AdvertScene s(true, sdk::AdSettings{.playErrorRate = 1});
  Heard heard(s.bridge);
  ASSERT_TRUE(s.bridge->IsAvailableRewardVideo());
  s.requester->ShowReward(RewardType::Reward_Physical);
  s.h.Step(2);
  // The list stops at the request for the next video, whose load has not been answered within
  // these two frames.
  EXPECT_EQ(heard.Take(),
            (std::vector<std::string>{"REWARD_PLAY_ERROR", "REWARD_CLOSE", "REWARD_REQUESTING"}));
  EXPECT_EQ(s.requester->paid, 0);
  EXPECT_EQ(s.requester->closed, 1);
  EXPECT_FALSE(s.requester->onPlaying);
  auto lines = s.AnalyticsLines();
  // ShowAD records the asking and FinishAD the paid ending, so a failed video leaves the first
  // without the second.
  EXPECT_EQ(CountEvents(lines, "ShowAD", "Reward_Physical"), 1);
  EXPECT_EQ(CountEvents(lines, "FinishAD", "Reward_Physical"), 0);
}

TEST(AdvertContract, InitialisationIsAnsweredOnALaterFrame) {
  AdvertScene s(true);
  EXPECT_FALSE(s.bridge->AndroidADsManager.isNull());
  // Read after the scene's constructor has stepped the frames in which INIT_SUCCEED arrives.
  EXPECT_TRUE(s.bridge->isInitAdsSucceed);
}

TEST(AdvertContract, PressingTwiceQuicklyPlaysOneVideoAndPaysOnce) {
  AdvertScene s(true);
  eng::LogCapture cap;
  s.requester->ShowReward(RewardType::Reward_Physical);
  // No frame passes between the presses, so the second must be stopped by the state the first call
  // set, not by an SDK answer.
  s.requester->ShowReward(RewardType::Reward_Physical);
  EXPECT_EQ(s.desktop->ads().showing(), sdk::AdKind::Rewarded);
  EXPECT_FALSE(cap.Contains(eng::LogLevel::Warning, "already showing"));  // one SDK call only
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 1);
  EXPECT_FALSE(s.requester->onPlaying);
  auto lines = s.AnalyticsLines();
  // The second press is dropped before analytics as well, otherwise there would be two of these.
  EXPECT_EQ(CountEvents(lines, "ShowAD", "Reward_Physical"), 1);
  EXPECT_EQ(CountEvents(lines, "FinishAD", "Reward_Physical"), 1);
}

TEST(AdvertContract, NotAvailableEndsCleanlyThenALaterVideoPaysExactlyOnce) {
  // The retry time is set so that the test knows when the refusal can change: not during the first
  // wait of 6 seconds, but before the second wait of 10 is over.
  AdvertScene s(true, sdk::AdSettings{.adFillRate = 0, .retrySeconds = 10});
  eng::LogCapture cap;
  s.requester->ShowReward(RewardType::Reward_Physical);
  EXPECT_EQ(s.requester->notAvailable, 1);
  EXPECT_FALSE(s.requester->onPlaying);
  EXPECT_EQ(s.desktop->ads().showing(), sdk::AdKind::None);  // no SDK call was made
  EXPECT_TRUE(cap.Contains("广告未准备好 ---- "));
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 0);

  // Starts from the current settings so that only the fill rate changes and the 10 second retry is
  // kept.
  auto settings = s.desktop->ads().settings();
  settings.adFillRate = 1;
  s.desktop->ads().SetSettings(settings);
  s.h.Advance(10);  // the "no fill" answer stands until the next load
  ASSERT_TRUE(s.bridge->IsAvailableRewardVideo());
  s.requester->ShowReward(RewardType::Reward_Physical);
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 1);
  auto lines = s.AnalyticsLines();
  EXPECT_EQ(CountEvents(lines, "ShowAD", "Reward_Physical"), 2);  // sent also when unavailable
  EXPECT_EQ(CountEvents(lines, "FinishAD", "Reward_Physical"), 1);
}

TEST(AdvertContract, CompleteThenCloseIsPaidOnceAndTheCloseIsNotHeard) {
  AdvertScene s(true);
  s.requester->ShowReward(RewardType::Reward_Physical);
  EXPECT_TRUE(s.requester->onPlaying);
  // Just short of the 5 second video; the next 1.5 seconds carry it past the end.
  s.h.Advance(4.5);
  EXPECT_EQ(s.requester->paid, 0);  // still watching
  s.h.Advance(1.5);                 // the SDK sent REWARD_COMPLETE then REWARD_CLOSE
  EXPECT_EQ(s.requester->paid, 1);
  EXPECT_EQ(s.requester->closed, 0);
  // The completion takes the request off both lists, which is why the REWARD_CLOSE right behind it
  // counts nothing.
  EXPECT_TRUE(ADController::RewardedCompletedCallBack.empty());
  EXPECT_TRUE(ADController::RewardedClosedCallBack.empty());
}

TEST(AdvertContract, ClosingEarlyPaysNothingAndEndsTheRequest) {
  AdvertScene s(true);
  s.requester->ShowReward(RewardType::Reward_Physical);
  // Two of the 5 seconds have been watched, so the video is open but not yet earned.
  s.h.Advance(2);
  s.desktop->CloseAdvert();
  // CloseAdvert only starts the ending; the close code reaches the requester on these frames.
  s.h.Step(2);
  EXPECT_EQ(s.requester->paid, 0);
  EXPECT_EQ(s.requester->closed, 1);
  EXPECT_FALSE(s.requester->onPlaying);
  EXPECT_EQ(CountEvents(s.AnalyticsLines(), "FinishAD", "Reward_Physical"), 0);
}

TEST(AdvertContract, OnlyExactCodesEndARequest) {
  AdvertScene s(true);
  auto* bridge = eng::JavaBridge::Current();
  s.requester->ShowReward(RewardType::Reward_Physical);
  s.desktop->CloseAdvert();  // the SDK's own REWARD_CLOSE ...
  // ... is preceded by messages that must all be ignored or only logged.
  for (const char* message :
       {"reward_complete", "Reward_Complete", "REWARD_COMPLETE ", " REWARD_CLOSE", "REWARDCOMPLETE",
        "", "REWARD_PLAY_ERROR", "REWARD_FAILED", "REWARD_OPEN", "REWARD_CLICK", "INIT_FAIL\n"}) {
    SCOPED_TRACE(message);
    // Called directly, so each message is handled at once, ahead of the real close that still
    // waits for a step. Some differ from a code by case, spaces or a line break; others are exact
    // codes that do not end a request.
    s.bridge->Callback(message);
    EXPECT_TRUE(s.requester->onPlaying);
    EXPECT_EQ(s.requester->paid, 0);
  }
  // "INIT_FAIL" with a line break behind it is not the failure code, so the flag stays set.
  EXPECT_TRUE(s.bridge->isInitAdsSucceed);
  s.h.Step(2);
  EXPECT_EQ(s.requester->closed, 1);
  EXPECT_FALSE(s.requester->onPlaying);

  // The same holds for messages coming through the engine's delivery.
  s.h.Advance(1);  // the next video loads
  s.requester->ShowReward(RewardType::Reward_Physical);
  // Addressed by object and method name and handed over on a later frame, unlike the direct calls
  // above.
  bridge->PostMessage(AndroidCallBack::kDefaultObjectName, "ADCallback", "Reward_Complete");
  s.h.Step(2);
  EXPECT_EQ(s.requester->paid, 0);
  EXPECT_TRUE(s.requester->onPlaying);
  // The video was never disturbed, so its real completion still pays this second request.
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 1);
}

TEST(AdvertContract, ACompletionPaysOnlyTheRequesterWhosePurposeItIs) {
  AdvertScene s(true);
  // Shares the game object with the first requester but has no request open at first.
  auto* other = s.requester->gameObject()->AddComponent<CountingRequester>();
  other->purpose = RewardType::Cat_Food;
  s.requester->ShowReward(RewardType::Cat_Food);  // wrong purpose for this requester
  s.h.Advance(6);
  EXPECT_EQ(s.requester->paid, 0);
  // Its purpose matches the completion, so it would have counted one had it been called; only the
  // requester that asked is.
  EXPECT_EQ(other->paid, 0);
  // A purpose that does not match withholds the pay but still ends the request.
  EXPECT_FALSE(s.requester->onPlaying);
  other->ShowReward(RewardType::Cat_Food);
  s.h.Advance(6);
  EXPECT_EQ(other->paid, 1);
}

TEST(AdvertContract, InterstitialCloseReachesItsListenersWithExit) {
  AdvertScene s(true);
  std::vector<InterstitialType> heard;
  // Only its address matters, as the key for adding and removing the listener.
  int owner = 0;
  ADController::InterstitialClosedCallBack.Add(&owner, [&](InterstitialType t) {
    heard.push_back(t);
    // Removes itself while the list is being called, so the list has to stand that. It also keeps
    // captured locals from staying in a static list after the test.
    ADController::InterstitialClosedCallBack.Remove(&owner);
  });
  ASSERT_TRUE(s.bridge->IsAvailableInterstitial());
  s.bridge->ShowInterstitial();
  s.h.Advance(6);
  EXPECT_EQ(heard, std::vector<InterstitialType>{InterstitialType::Exit});
}

TEST(AdvertContract, WithoutAnSdkEveryRequestCompletesAtOnceAndReportsBoth) {
  AdvertScene s(false);
  eng::LogCapture cap;
  // Analytics would go nowhere without an SDK; a recording class registered after the advert
  // bridge started stands in for an analytics-only SDK, so the events can be seen.
  std::vector<std::string> events;
  // One table plays the SDK object and the next its class, whose getInstance returns that object.
  auto sdkObject = std::make_shared<eng::JavaMethodTable>("recorder");
  sdkObject->Define("TD_Event", [&](eng::JavaArgs a) {
    events.push_back(*a[0].AsString() + " " + *a[1].AsString());
    return eng::JavaValue();
  });
  auto statics = std::make_shared<eng::JavaMethodTable>("recorder");
  statics->Define("getInstance", [&](eng::JavaArgs) {
    return eng::JavaValue(std::shared_ptr<eng::JavaObjectBody>(sdkObject));
  });
  eng::JavaBridge::Ensure(s.h.app()).RegisterClass("com.qz.ads.ADsManager", statics);

  EXPECT_TRUE(s.bridge->AndroidADsManager.isNull());
  s.requester->purpose = RewardType::Cat_Fondle;
  s.requester->ShowReward(RewardType::Cat_Fondle);
  EXPECT_EQ(s.requester->paid, 1);  // in the same call
  EXPECT_FALSE(s.requester->onPlaying);
  // FinishAD comes first because the completion runs inside ShowReward, before ShowAD is sent.
  EXPECT_EQ(events, (std::vector<std::string>{R"(FinishAD {"ad_type":"Cat_Fondle"})",
                                              R"(ShowAD {"ad_type":"Cat_Fondle"})"}));
  EXPECT_FALSE(s.bridge->IsAvailableInterstitial());
  s.bridge->ShowInterstitial();  // must not fail
  s.bridge->OnClickcOppoButton();
}

TEST(AdvertContract, ARequesterDestroyedMidVideoIsNotCalled) {
  AdvertScene s(true);
  s.requester->ShowReward(RewardType::Reward_Physical);
  eng::GameObject::Destroy(s.requester->gameObject());
  s.h.Advance(6);  // would call into a destroyed component if it stayed subscribed
  // An empty list shows that destruction itself took the subscription away, not the end of the
  // video.
  EXPECT_TRUE(ADController::RewardedCompletedCallBack.empty());
}

TEST(AdvertContract, AReplacedControllerLeavesTheBridgeSoEachMessageIsHeardOnce) {
  AdvertScene s(true);
  eng::GameObject::Destroy(s.controller->gameObject());
  // Lets the old controller go before its replacement appears. The scene's controller pointer must
  // not be used from here on.
  s.h.Step();
  eng::GameObject::Create("ADController2")->AddComponent<ADController>();
  s.h.Step();
  int completions = 0;
  int owner = 0;
  // Needed beside the paid counter: with two controllers on the bridge one code would be passed on
  // twice and count 2 here, while the requester leaves after the first and would still show 1.
  ADController::RewardedCompletedCallBack.Add(&owner, [&](RewardType) { ++completions; });
  s.requester->ShowReward(RewardType::Reward_Physical);
  s.h.Advance(6);
  // The list is static and the listener refers to locals, so it is removed before the test can
  // return.
  ADController::RewardedCompletedCallBack.Remove(&owner);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(s.requester->paid, 1);
}

TEST(AdvertContract, ASecondBridgeDestroysItselfAndTheFirstSurvivesSceneLoads) {
  AdvertScene s(true);
  eng::GameObject::Create("ADManager2")->AddComponent<ADMananger>();
  // Gives the second bridge a frame in which to find the first and remove itself.
  s.h.Step();
  EXPECT_EQ(ADMananger::instance.get(), s.bridge);
  EXPECT_EQ(eng::GameObject::Find("ADManager2"), nullptr);
  EXPECT_EQ(s.bridge->gameObject()->scene(), s.h.app().scenes().dontDestroyScene());
}

TEST(AdvertContract, TheTestButtonAsksForTheSpecialLevelsVideo) {
  AdvertScene s(true);
  auto* go = eng::GameObject::Create("TestButton");
  auto* button = go->AddComponent<eng::Button>();
  go->AddComponent<TestButton>();
  // Start-up code of the new components gets a frame to run before the press.
  s.h.Step();
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(s.desktop->ads().showing(), sdk::AdKind::Rewarded);
  EXPECT_EQ(s.controller->currentRewardType, RewardType::Five_Special);
  s.h.Advance(6);
  // The scene's own requester takes no part, yet the finish is still recorded under the type the
  // button asked for.
  EXPECT_EQ(CountEvents(s.AnalyticsLines(), "FinishAD", "Five_Special"), 1);
}

}  // namespace
