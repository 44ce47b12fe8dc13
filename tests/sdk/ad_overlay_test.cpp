// The simulated advert on screen: shown above the game, counting down, closable, gone at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sdk/desktop_sdk.h"

namespace {

// Stands in for the game's receiver and records each "ADCallback" message in order of arrival. The
// handler captures this, so the component has to stay alive while messages can still come.
struct Callbacks : eng::Component {
  std::vector<std::string> got;
  void Awake() override {
    eng::JavaBridge::Current()->AddMessageHandler(
        this, "ADCallback", [this](const std::string& m) { got.push_back(m); });
  }
};

class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    folder =
        std::filesystem::temp_directory_path() / ("mossgate-overlay-" + std::to_string(::getpid()));
    eng::InstallUi(h.app());
    sdk::DesktopSdkOptions o;
    o.dataFolder = folder;
    o.ads.videoSeconds = 5;
    sdk = &sdk::RegisterDesktopSdk(h.app(), std::move(o));
    // The receiver is created while the scene is built, so it exists before InitSDK sends its
    // first codes; callbacks stays null until the load is done.
    h.app().scenes().Register(eng::SceneManager::AddressOf("main"), [this](eng::Scene&) {
      callbacks = eng::GameObject::Create("AndroidCallBack")->AddComponent<Callbacks>();
    });
    auto op = eng::SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
    ads = eng::AndroidJavaClass("com.qz.ads.ADsManager")
              .CallStatic<eng::AndroidJavaObject>("getInstance");
    ads.Call("InitSDK", eng::AndroidJavaObject());
    h.Advance(1);  // both adverts loaded
    // Drops the codes of initialisation and loading, so each test compares only what its own calls
    // caused.
    callbacks->got.clear();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  eng::GameObject* Overlay() { return eng::GameObject::Find("DesktopAdOverlay"); }
  std::string Seconds() {
    auto* t = Overlay()->transform()->Find("Countdown/Seconds");
    return t ? t->gameObject()->GetComponent<eng::Text>()->text() : "<none>";
  }

  eng::Harness h;
  std::filesystem::path folder;
  sdk::DesktopSdk* sdk = nullptr;
  Callbacks* callbacks = nullptr;
  eng::AndroidJavaObject ads;
};

TEST_F(AdOverlayTest, ARewardedVideoShowsACountdownAndTheCloseButtonEndsItEarly) {
  EXPECT_EQ(Overlay(), nullptr);
  ads.Call("ShowRewardAd", eng::AndroidJavaObject());
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Seconds(), "5 秒");
  h.Advance(2.1);
  // 5 - 2.1 leaves 2.9 seconds, and the label rounds up to 3.
  EXPECT_EQ(Seconds(), "3 秒");
  auto* close = Overlay()->transform()->Find("Close")->gameObject()->GetComponent<eng::Button>();
  ASSERT_TRUE(close->Press());
  h.Step(2);
  EXPECT_EQ(Overlay(), nullptr);  // hidden (inactive objects are not found)
  // There is no REWARD_COMPLETE, because the video was cut short. The next load is requested at
  // once, but two steps are too few for it to answer.
  EXPECT_EQ(callbacks->got,
            (std::vector<std::string>{"REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING"}));
}

TEST_F(AdOverlayTest, TappingTheVideoIsAClickAndTheCountdownGoesOn) {
  ads.Call("ShowInterstitial");
  ASSERT_NE(Overlay(), nullptr);
  auto* video = Overlay()->transform()->Find("Video")->gameObject()->GetComponent<eng::Button>();
  ASSERT_TRUE(video);
  ASSERT_TRUE(video->Press());
  h.Advance(1.1);
  // 5 - 1.1 leaves 3.9, shown as 4: the click neither paused the countdown nor restarted it.
  EXPECT_EQ(Seconds(), "4 秒");
  EXPECT_EQ(callbacks->got, (std::vector<std::string>{"INTERSTITIAL_OPEN", "INTERSTITIAL_CLICK"}));
}

TEST_F(AdOverlayTest, WatchedToTheEndItRewardsClosesAndCanShowAgain) {
  ads.Call("ShowRewardAd", eng::AndroidJavaObject());
  h.Advance(6);  // the video's five seconds and the next one's load
  EXPECT_EQ(Overlay(), nullptr);
  // The reward code comes before the close code, and REWARD_LOADED at the end shows that another
  // rewarded video is ready.
  EXPECT_EQ(callbacks->got,
            (std::vector<std::string>{"REWARD_OPEN", "REWARD_COMPLETE", "REWARD_CLOSE",
                                      "REWARD_REQUESTING", "REWARD_LOADED"}));
  // Uses the interstitial loaded in SetUp; its countdown starts afresh at 5 on the same overlay.
  ads.Call("ShowInterstitial");
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Seconds(), "5 秒");
  // Half a second past the video's end: long enough for the close and the new request, too short
  // for that load to answer.
  h.Advance(5.5);
  EXPECT_EQ(Overlay(), nullptr);
  ASSERT_GE(callbacks->got.size(), 2u);
  // The list still holds the rewarded video's codes, so only the last two are compared; the size
  // check above keeps end() - 2 inside the vector.
  EXPECT_EQ(std::vector<std::string>(callbacks->got.end() - 2, callbacks->got.end()),
            (std::vector<std::string>{"INTERSTITIAL_CLOSE", "INTERSTITIAL_REQUESTING"}));
}

}  // namespace
