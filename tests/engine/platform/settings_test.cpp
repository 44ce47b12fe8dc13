/*
 * Checks how a setting gets its value from defaults, a list of files and the environment, each
 * stronger than the one before. Settings::Load takes the files and a lookup function, and the keys
 * of other parts are declared on the result afterwards, so a file may hold keys that are not known
 * yet. ReportUnknown therefore comes after the last declaration. Values of the wrong kind or out
 * of range are logged and passed over, and the tests read those messages through a LogCapture
 * created before the load.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

// Stands in for the process environment. The function from fn() keeps this object's address and
// returns pointers into vars, so the object must outlive its use and an entry must not change
// while its text is being read. A name that is not in the map gives nullptr, as getenv does.
struct FakeEnv {
  std::map<std::string, std::string> vars;
  std::function<const char*(const char*)> fn() {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

// What a part of the program outside the engine declares, as the game and the SDK do.
void DeclareUserKeys(Settings& s) {
  s.DeclareText("server_url", "https://127.0.0.1:8443/", "a service");
  s.DeclareText("app_code", "", "a credential", Settings::Secret::Yes);
  // The numbers are the default, the lowest and the highest value: fill_rate starts at 1 and
  // accepts 0 to 1, so the 3 and the -1 tried further down are both refused.
  s.DeclareNumber("fill_rate", 1, 0, 1, "a chance");
  s.DeclareNumber("video_seconds", 5, 0, 3600, "a length");
  s.DeclareFlag("switch", false, "a switch");
}

// Takes env by reference because fn() holds its address; a copy made here would be gone once the
// function returns.
Settings LoadDeclared(const std::vector<std::string>& files, FakeEnv& env) {
  Settings s = Settings::Load(files, env.fn());
  DeclareUserKeys(s);
  return s;
}

TEST(Settings, TheEngineKnowsOnlyItsOwnKeysAndDeclaredOnesTakeTheirDefaults) {
  FakeEnv env;
  Settings s = Settings::Load({}, env.fn());
  EXPECT_EQ(s.contentDir(), MOSSGATE_CONTENT_DIR_DEFAULT);
  EXPECT_EQ(s.caFile(), "");
  EXPECT_FALSE(s.GetString("server_url"));
  EXPECT_FALSE(s.GetString("resource_base_url"));
  DeclareUserKeys(s);
  EXPECT_EQ(s.GetString("server_url"), "https://127.0.0.1:8443/");
  EXPECT_EQ(s.Text("app_code"), "");
  EXPECT_EQ(s.GetNumber("video_seconds"), 5);
  EXPECT_FALSE(s.Flag("switch"));
  EXPECT_STREQ(s.Description("fill_rate"), "a chance");
  EXPECT_FALSE(s.GetString("no_such_key"));
  // A declared key read as another kind gives no value, just like an undeclared one.
  EXPECT_FALSE(s.GetNumber("server_url"));  // not a number setting
  {
    LogCapture cap;
    // Where GetString() gives no value for an undeclared key, Text() gives an empty string and
    // logs an error naming the key.
    EXPECT_EQ(s.Text("no_such_key"), "");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "no_such_key"));
  }
  // A second declaration of a key does not replace the first.
  EXPECT_FALSE(s.DeclareText("server_url", "http://other/", "again"));
  EXPECT_EQ(s.Text("server_url"), "https://127.0.0.1:8443/");
}

TEST(Settings, DataFolderFileBeatsTheOneBesideTheBinaryAndTheEnvironmentBeatsBoth) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "beside.json", std::string_view(R"({
    "server_url": "http://beside/", "content_dir": "/beside/content", "fill_rate": 0.5,
    "ca_file": "/beside/ca.pem"})")));
  ASSERT_TRUE(WriteFileAtomic(dir / "data.json", std::string_view(R"({
    "server_url": "http://data", "fill_rate": "0.25", "video_seconds": 2})")));
  FakeEnv env;
  // The variable is the key in capitals after MOSSGATE_. Zero is the low end of the range and a
  // real value, so it must win over the file's 2 and the default 5.
  env.vars["MOSSGATE_VIDEO_SECONDS"] = "0";
  env.vars["MOSSGATE_CONTENT_DIR"] = "/opt/content";
  // Files go from weakest to strongest, and each key is settled by itself: data.json replaces
  // server_url, while ca_file, found only in beside.json, stays. The missing file in the middle
  // does not stop the later one from being read.
  Settings s = LoadDeclared({dir / "beside.json", dir / "missing.json", dir / "data.json"}, env);
  EXPECT_EQ(s.Text("server_url"), "http://data");
  EXPECT_EQ(s.caFile(), "/beside/ca.pem");
  // The number is written as a string in data.json and still counts, replacing the 0.5 from
  // beside.json.
  EXPECT_EQ(s.Number("fill_rate"), 0.25);
  EXPECT_EQ(s.Number("video_seconds"), 0);
  EXPECT_EQ(s.contentDir(), "/opt/content");
}

TEST(Settings, UnknownKeysAndBadValuesAreReportedOnceAndIgnored) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(
      dir / "a.json",
      std::string_view(R"({"server_ulr": "typo", "fill_rate": 3, "video_seconds": "half",
          "server_url": 12, "switch": true})")));
  ASSERT_TRUE(WriteFileAtomic(dir / "b.json", std::string_view(R"({"server_ulr": "again"})")));
  ASSERT_TRUE(WriteFileAtomic(dir / "c.json", std::string_view("[not an object]")));
  LogCapture cap;
  FakeEnv env;
  env.vars["MOSSGATE_FILL_RATE"] = "-1";
  Settings s = Settings::Load({dir / "a.json", dir / "b.json", dir / "c.json"}, env.fn());
  // Until every part has declared, no key is unknown yet.
  EXPECT_FALSE(cap.Contains("server_ulr"));
  EXPECT_FALSE(cap.Contains("switch"));
  DeclareUserKeys(s);
  EXPECT_EQ(s.ReportUnknown(), std::vector<std::string>{"server_ulr"});
  // Two files hold the misspelt key, yet one log line in total may name it.
  size_t typo = 0;
  for (const auto& line : cap.lines()) typo += line.text.find("server_ulr") != std::string::npos;
  EXPECT_EQ(typo, 1u);
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "fill_rate"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "video_seconds"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "server_url"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "c.json"));
  EXPECT_FALSE(cap.Contains("\"switch\""));  // declared by then: neither unknown nor bad
  // The file's 3 and the environment's -1 both lie outside 0 to 1, so the default is what remains.
  EXPECT_EQ(s.Number("fill_rate"), 1);
  EXPECT_EQ(s.Number("video_seconds"), 5);
  EXPECT_EQ(s.Text("server_url"), "https://127.0.0.1:8443/");
  EXPECT_TRUE(s.Flag("switch"));
}

TEST(Settings, SwitchesTakeBooleansAndNumbers) {
  struct Case {
    const char* file;  // the value in the settings file, as JSON
    const char* env;   // MOSSGATE_SWITCH, or nullptr
    bool on;
  };
  // With no variable set, 2 and "yes" are not switch values and leave the declared default, false.
  // A true in the file with "0" in the environment gives false, as the environment is stronger.
  const Case cases[] = {
      {"true", nullptr, true}, {"false", nullptr, false},   {"1", nullptr, true},
      {"0", nullptr, false},   {"\"true\"", nullptr, true}, {"true", "0", false},
      {"false", "true", true}, {"2", nullptr, false},       {"\"yes\"", nullptr, false},
      {"false", "on", false},  // not a switch value: reported and the file's value kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + (c.env ? c.env : "-"));
    TempDir dir;
    const std::string text = "{\"switch\": " + std::string(c.file) + "}";
    ASSERT_TRUE(WriteFileAtomic(dir / "s.json", std::string_view(text)));
    FakeEnv env;
    if (c.env) env.vars["MOSSGATE_SWITCH"] = c.env;
    EXPECT_EQ(LoadDeclared({dir / "s.json"}, env).Flag("switch"), c.on);
  }
}

TEST(Settings, ASecretNeverReachesTheLog) {
  TempDir dir;
  const std::string code = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(WriteFileAtomic(dir / "ok.json", R"({"app_code": ")" + code + R"("})"));
  // Wrong kind: the message about it must not quote the value either.
  ASSERT_TRUE(WriteFileAtomic(dir / "bad.json", R"({"app_code": [")" + code + R"("]})"));
  LogCapture cap;
  FakeEnv env;
  Settings s = LoadDeclared({dir / "ok.json", dir / "bad.json"}, env);
  s.ReportUnknown();
  // The array in bad.json is refused, so the good value from the weaker file stands.
  EXPECT_EQ(s.Text("app_code"), code);
  EXPECT_TRUE(s.IsSecret("app_code"));
  EXPECT_FALSE(s.IsSecret("server_url"));
  // Shows that a message about the key was logged, without which the two checks below would prove
  // nothing.
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "app_code"));
  EXPECT_FALSE(cap.Contains(code));
  // The code is these 16 characters twice, so a message quoting just one half is caught too.
  EXPECT_FALSE(cap.Contains("0123456789abcdef"));
}

}  // namespace
}  // namespace eng
