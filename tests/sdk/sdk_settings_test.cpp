// The SDK's advert behaviour taken from a settings file and the environment, as the game starts
// it: what the game hears over the bridge follows the configured fill, times and failures.
#include "sdk/sdk_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using Codes = std::vector<std::string>;

// Collects the advert codes in the order the game would hear them.
struct Listener : eng::Component {
  Codes got;
  void Awake() override {
    eng::JavaBridge::Current()->AddMessageHandler(
        this, "ADCallback", [this](const std::string& m) { got.push_back(m); });
  }
};

// One start of the SDK with its own settings. The bridge must exist before the scene loads,
// because Listener registers with it in Awake, and the SDK must be registered before getInstance
// is called.
struct SdkRun {
  // Settings from `fileText`, then the environment `env`.
  SdkRun(const std::string& fileText, std::map<std::string, std::string> env) {
    folder = fs::temp_directory_path() / ("mossgate-sdk-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "mossgate.settings.json") << fileText;
    // The lambda keeps its own copy of env, so the returned pointers stay valid as long as the
    // lambda does. A name not in the map reads as unset.
    eng::Settings settings = eng::Settings::Load(
        {(folder / "mossgate.settings.json").string()}, [env](const char* name) -> const char* {
          auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        });
    sdk::DesktopSdkOptions options = sdk::OptionsFromSettings(settings, folder.string());
    // Set after OptionsFromSettings, so these win over whatever the file or environment gave.
    options.showOverlay = false;
    options.collectorUrl.clear();
    eng::JavaBridge::Ensure(h.app());
    h.app().scenes().Register(eng::SceneManager::AddressOf("main"), [this](eng::Scene&) {
      listener = eng::GameObject::Create("AndroidCallBack")->AddComponent<Listener>();
    });
    sdk::RegisterDesktopSdk(h.app(), std::move(options));
    auto op = eng::SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
    ads = eng::AndroidJavaClass("com.qz.ads.ADsManager")
              .CallStatic<eng::AndroidJavaObject>("getInstance");
  }
  ~SdkRun() { fs::remove_all(folder); }
  // Empties the list as it reads, so each check sees just the codes since the previous one. The
  // scene must have loaded, or listener is still null.
  Codes Take() { return std::exchange(listener->got, {}); }

  fs::path folder;
  eng::Harness h;
  Listener* listener = nullptr;
  // Declared after the harness, so it is released before the app goes down.
  eng::AndroidJavaObject ads;
};

// The general fill rate of 0 makes rewards fail, while the interstitial's own rate of 1 overrides
// it. If the requests go out r seconds after InitSDK, with r at most 0.5, they answer at r + 2,
// inside the 1.5 to 2.5 window. The reward retry is due at r + 7: still silent at 6.5, heard by 8.
TEST(SdkSettings, FillTimesAndFailuresComeFromTheSettings) {
  SdkRun run(R"({"ad_fill_rate": 0, "ad_load_seconds": 2, "ad_retry_seconds": 5})",
             {{"MOSSGATE_INTERSTITIAL_FILL_RATE", "1"}});
  run.ads.Call("InitSDK", eng::AndroidJavaObject());
  run.h.Advance(1.5);
  EXPECT_EQ(run.Take(), (Codes{"INIT_SUCCEED", "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING"}));
  run.h.Advance(1);  // the two-second load answers
  EXPECT_EQ(run.Take(), (Codes{"REWARD_FAILED", "INTERSTITIAL_LOADED"}));
  EXPECT_FALSE(run.ads.Call<bool>("HasRewardAd"));
  EXPECT_TRUE(run.ads.Call<bool>("HasInterstitial"));
  run.h.Advance(4);
  EXPECT_TRUE(run.Take().empty());
  run.h.Advance(1.5);  // five seconds after the failure the next request goes out
  EXPECT_EQ(run.Take(), Codes{"REWARD_REQUESTING"});
}

// Each run has its own block because both use the same folder: the first must have removed it
// before the second writes there.
TEST(SdkSettings, InitialisationFailureAndPlayErrorsAreSettingsToo) {
  {
    SdkRun run(R"({"ad_init_fail_rate": 1})", {});
    run.ads.Call("InitSDK", eng::AndroidJavaObject());
    run.h.Advance(2);
    EXPECT_EQ(run.Take(), Codes{"INIT_FAIL"});
    EXPECT_FALSE(run.ads.Call<bool>("HasRewardAd"));
  }
  {
    SdkRun run("{}", {{"MOSSGATE_AD_PLAY_ERROR_RATE", "1"}, {"MOSSGATE_AD_LOAD_SECONDS", "0"}});
    run.ads.Call("InitSDK", eng::AndroidJavaObject());
    run.h.Advance(0.5);
    // Discards the start-up codes, leaving those caused by showing the advert.
    run.Take();
    ASSERT_TRUE(run.ads.Call<bool>("HasRewardAd"));
    run.ads.Call("ShowRewardAd", eng::AndroidJavaObject());
    run.h.Step(2);
    // A failed play still closes and asks for a new advert; with a load time of 0 that one arrives
    // within the same two frames.
    EXPECT_EQ(run.Take(),
              (Codes{"REWARD_PLAY_ERROR", "REWARD_CLOSE", "REWARD_REQUESTING", "REWARD_LOADED"}));
  }
}

}  // namespace
