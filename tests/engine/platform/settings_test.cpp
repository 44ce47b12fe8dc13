#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

struct FakeEnv {
  std::map<std::string, std::string> vars;
  std::function<const char*(const char*)> fn() {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

TEST(Settings, DefaultsPointAtTheLocalServices) {
  FakeEnv env;
  Settings s = Settings::Load({}, env.fn());
  EXPECT_EQ(s.resourceBaseUrl(), "https://127.0.0.1:8443/");
  EXPECT_EQ(s.levelPackageBaseUrl(),
            "https://127.0.0.1:8443/resource/Hollowcase/AssetBundle-Android/");
  EXPECT_EQ(s.identityAppCode(), "");
  EXPECT_EQ(s.adVideoSeconds(), 5);
  EXPECT_EQ(s.adFillRate(), 1);
  EXPECT_EQ(s.contentDir(), MOSSGATE_CONTENT_DIR_DEFAULT);
  EXPECT_FALSE(s.GetString("no_such_key"));
  EXPECT_EQ(s.GetNumber("ad_video_seconds"), 5);
  EXPECT_FALSE(s.GetNumber("time_url"));  // not a number setting
}

TEST(Settings, DataFolderFileBeatsTheOneBesideTheBinaryAndTheEnvironmentBeatsBoth) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "beside.json", std::string_view(R"({
    "resource_base_url": "http://beside/", "time_url": "http://beside-time/", "ad_fill_rate": 0.5,
    "ca_file": "/beside/ca.pem"})")));
  ASSERT_TRUE(WriteFileAtomic(dir / "data.json", std::string_view(R"({
    "resource_base_url": "http://data", "ad_fill_rate": "0.25", "ad_video_seconds": 2})")));
  FakeEnv env;
  env.vars["MOSSGATE_TIME_URL"] = "http://env-time/";
  env.vars["MOSSGATE_AD_VIDEO_SECONDS"] = "0";
  env.vars["MOSSGATE_CONTENT_DIR"] = "/opt/content";
  Settings s =
      Settings::Load({dir / "beside.json", dir / "missing.json", dir / "data.json"}, env.fn());
  EXPECT_EQ(s.resourceBaseUrl(), "http://data");
  EXPECT_EQ(s.levelPackageBaseUrl(), "http://data/resource/Hollowcase/AssetBundle-Android/");
  EXPECT_EQ(s.timeUrl(), "http://env-time/");
  EXPECT_EQ(s.caFile(), "/beside/ca.pem");
  EXPECT_EQ(s.adFillRate(), 0.25);
  EXPECT_EQ(s.adVideoSeconds(), 0);
  EXPECT_EQ(s.contentDir(), "/opt/content");
}

TEST(Settings, UnknownKeysAndBadValuesAreReportedOnceAndIgnored) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(
      dir / "a.json",
      std::string_view(
          R"({"resource_base_ulr": "typo", "ad_fill_rate": 3, "interstitial_fill_rate": "half",
          "time_url": 12})")));
  ASSERT_TRUE(
      WriteFileAtomic(dir / "b.json", std::string_view(R"({"resource_base_ulr": "again"})")));
  ASSERT_TRUE(WriteFileAtomic(dir / "c.json", std::string_view("[not an object]")));
  LogCapture cap;
  FakeEnv env;
  env.vars["MOSSGATE_AD_FILL_RATE"] = "-1";
  Settings s = Settings::Load({dir / "a.json", dir / "b.json", dir / "c.json"}, env.fn());
  size_t typo = 0;
  for (const auto& line : cap.lines())
    typo += line.text.find("resource_base_ulr") != std::string::npos;
  EXPECT_EQ(typo, 1u);
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "ad_fill_rate"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "interstitial_fill_rate"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "time_url"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "c.json"));
  EXPECT_EQ(s.adFillRate(), 1);
  EXPECT_EQ(s.interstitialFillRate(), 1);
  EXPECT_EQ(s.timeUrl(), Settings().timeUrl());
}

TEST(Settings, DeveloperKeysAreOffUnlessSwitchedOn) {
  EXPECT_FALSE(Settings().devKeys());
  struct Case {
    const char* file;  // the value in the settings file, as JSON
    const char* env;   // MOSSGATE_DEV_KEYS, or nullptr
    bool on;
  };
  const Case cases[] = {
      {"true", nullptr, true}, {"false", nullptr, false},   {"1", nullptr, true},
      {"0", nullptr, false},   {"\"true\"", nullptr, true}, {"true", "0", false},
      {"false", "true", true}, {"2", nullptr, false},       {"\"yes\"", nullptr, false},
      {"false", "on", false},  // not a switch value: reported and the file's value kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + (c.env ? c.env : "-"));
    TempDir dir;
    const std::string text = "{\"dev_keys\": " + std::string(c.file) + "}";
    ASSERT_TRUE(WriteFileAtomic(dir / "s.json", std::string_view(text)));
    FakeEnv env;
    if (c.env) env.vars["MOSSGATE_DEV_KEYS"] = c.env;
    EXPECT_EQ(Settings::Load({dir / "s.json"}, env.fn()).devKeys(), c.on);
  }
}

TEST(Settings, TheAppCodeNeverReachesTheLog) {
  TempDir dir;
  const std::string code = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(WriteFileAtomic(dir / "ok.json", R"({"identity_app_code": ")" + code + R"("})"));
  // Wrong kind: the message about it must not quote the value either.
  ASSERT_TRUE(WriteFileAtomic(dir / "bad.json", R"({"identity_app_code": [")" + code + R"("]})"));
  LogCapture cap;
  FakeEnv env;
  Settings s = Settings::Load({dir / "ok.json", dir / "bad.json"}, env.fn());
  EXPECT_EQ(s.identityAppCode(), code);
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "identity_app_code"));
  EXPECT_FALSE(cap.Contains(code));
  EXPECT_FALSE(cap.Contains("0123456789abcdef"));
}

}  // namespace
}  // namespace eng
