// The settings as the game starts them: the engine, the SDK and the game each declare their keys,
// and only a key none of them declared is reported.
#include "game/base/game_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "game/base/game_platform.h"
#include "sdk/sdk_settings.h"

namespace {

namespace fs = std::filesystem;

TEST(GameSettings, EveryPartReadsItsDeclaredKeysAndOnlyUndeclaredOnesAreReported) {
  const fs::path folder =
      fs::temp_directory_path() / ("mossgate-game-settings-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / eng::Settings::kFileName)
      << R"({"resource_base_url": "http://levels.test", "time_url": "http://file-time/",
             "ad_fill_rate": 0.25, "analytics_collector_url": "", "content_dir": "/c",
             "tiem_url": "typo", "identity_app_code": "s3cr3t-app-code"})";
  ::setenv("MOSSGATE_TIME_URL", "http://env-time/", 1);
  eng::LogCapture cap;
  {
    eng::Harness h;
    const std::string flag = "--data-dir=" + folder.string();
    const char* argv[] = {"mossgate", flag.c_str()};
    std::string error;
    ASSERT_TRUE(StartGamePlatform(h.app(), 2, argv, &error, sdk::DeclareSettings)) << error;
    const eng::Settings& s = GameSettings();
    EXPECT_EQ(s.contentDir(), "/c");  // the engine's
    EXPECT_EQ(s.Text(game_settings::kTimeUrl), "http://env-time/");
    EXPECT_EQ(game_settings::LevelPackageBaseUrl(s),
              "http://levels.test/resource/Hollowcase/AssetBundle-Android/");
    EXPECT_EQ(s.Text(game_settings::kGameDataIv), "Mossgate");
    EXPECT_TRUE(s.IsSecret(game_settings::kIdentityAppCode));
    sdk::DesktopSdkOptions sdkOptions = sdk::OptionsFromSettings(s, folder.string());
    EXPECT_EQ(sdkOptions.ads.adFillRate, 0.25);
    EXPECT_EQ(sdkOptions.ads.interstitialFillRate, 1);
    EXPECT_EQ(sdkOptions.collectorUrl, "");
  }
  ::unsetenv("MOSSGATE_TIME_URL");
  fs::remove_all(folder);

  size_t unknown = 0;
  for (const auto& line : cap.lines())
    unknown += line.text.find("Unknown setting") != std::string::npos;
  EXPECT_EQ(unknown, 1u);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Unknown setting \"tiem_url\""));
  EXPECT_FALSE(cap.Contains("s3cr3t-app-code"));
}

}  // namespace
