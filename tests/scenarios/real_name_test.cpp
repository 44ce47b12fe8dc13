// The real-name gate against the local services, played through the screen: the notice, the
// form, the answers, a stored minor's evening window, and the services failing. What the player
// sees is read through the automation driver; what was sent, from the server's request log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/automation/driver.h"
#include "engine/core/log.h"
#include "engine/platform/quit.h"
#include "engine/platform/web_client.h"
#include "engine/ui/ui_system.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/verification/synthetic_ids.h"
#include "tests/scenarios/find_devserver.h"
#include "tests/scenarios/start_boot.h"

namespace {

namespace fs = std::filesystem;
using game_test::At;
using game_test::GameTestEnv;
using game_test::Player;

// The synthetic adult of the local identity registry (tools/devserver/data/identities.json).
const std::string kAdultName = "测试成年";
const std::string kAdultNumber = synthetic_ids::Make("19900101", "001");

std::string RandomCode() {
  std::random_device rd;
  std::string code;
  for (int i = 0; i < 32; ++i) code += "0123456789abcdef"[rd() % 16];
  return code;
}

class RealName : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!find_test::ResourceServer::Available()) GTEST_SKIP() << "no devserver or content built";
    ASSERT_EQ(kAdultNumber, "999999199001010016");
    codeFile_ = game_test::MakeTempDir("code") + "/code";
    appCode_ = RandomCode();
    std::ofstream(codeFile_) << appCode_ << "\n";
    server_ = std::make_unique<find_test::ResourceServer>(
        std::vector<std::string>{"--app-code-file", codeFile_});
    ASSERT_TRUE(server_->up());
    base_ = server_->base();
    setenv("MOSSGATE_IDENTITY_BASE_URL", base_.c_str(), 1);
    setenv("MOSSGATE_HOLIDAY_BASE_URL", base_.c_str(), 1);
    setenv("MOSSGATE_TIME_URL", (base_ + "time").c_str(), 1);
    setenv("MOSSGATE_IDENTITY_APP_CODE", appCode_.c_str(), 1);
    setenv("MOSSGATE_CA_FILE", server_->caFile().c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : {"MOSSGATE_IDENTITY_BASE_URL", "MOSSGATE_HOLIDAY_BASE_URL",
                          "MOSSGATE_TIME_URL", "MOSSGATE_IDENTITY_APP_CODE", "MOSSGATE_CA_FILE"})
      unsetenv(v);
    env_.reset();
    if (!codeFile_.empty()) fs::remove_all(fs::path(codeFile_).parent_path());
  }

  void Start(eng::DateTime at, Player player) {
    env_ = std::make_unique<GameTestEnv>(at, player);
    Boot();
  }
  void Restart(eng::DateTime at) {
    env_->Restart(at);
    Boot();
  }
  void Boot() {
    eng::App& app = env_->app();
    driver_ = app.AddSystem(std::make_unique<eng::AutomationDriver>());
    scenario::BootFromStartScene(app);
  }

  // One driver command, run to its answer.
  std::string Run(const std::string& line) {
    std::string answer;
    driver_->Enqueue(line, [&](const std::string& a) { answer = a; });
    env_->h().StepUntil([&] { return driver_->idle(); }, 60 * 400);
    dumps_ += answer + "\n";
    return answer;
  }
  bool Shown(const std::string& path) {
    std::string a = Run("find " + path);
    return a.find(path + " active") != std::string::npos;
  }
  // Frames with a little real time each, so the loopback server's answers can arrive.
  template <class Pred>
  bool StepUntil(Pred pred, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      env_->h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
  bool StepUntilShown(const std::string& path) {
    return StepUntil([&] { return Shown(path); });
  }
  bool StepUntilHidden(const std::string& path) {
    return StepUntil([&] { return !Shown(path); });
  }
  // Game time played at `frame` seconds a frame, each with a little real time.
  void Play(double seconds, double frame = 0.1) {
    for (double t = 0; t < seconds; t += frame) {
      env_->h().Step(1, frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // A request to the server's control paths, outside the game.
  std::string Control(const std::string& method, const std::string& path) {
    eng::WebClient web(server_->caFile());
    eng::WebRequestOptions o;
    o.method = method;
    o.url = base_ + path;
    if (method == "POST") o.headers = {{"Content-Length", "0"}};
    auto r = web.Send(o);
    for (int i = 0; i < 500 && !r->done(); ++i) {
      web.Wait(10);
      web.Poll();
    }
    return std::string(r->text());
  }
  // The server's request log for one path.
  std::vector<nlohmann::json> Requests(const std::string& path) {
    auto all = nlohmann::json::parse(Control("GET", "__requests"), nullptr, false);
    std::vector<nlohmann::json> out;
    if (all.is_array())
      for (auto& e : all)
        if (e["path"].get<std::string>().rfind(path, 0) == 0) out.push_back(e);
    return out;
  }

  void TypeInto(const std::string& field, const std::string& text) {
    ASSERT_EQ(Run("tap /CertifictionPanel/CertifictionWindow/Window/" + field).rfind("ok", 0), 0u);
    Run("type " + text);
  }

  // Everything the run wrote where someone might read it: the data folder (log, preferences,
  // saves), the driver's answers and dumps, the lines logged, the server's output.
  void ExpectNoSecretsAnywhere(const eng::LogCapture& log) {
    Run("dump /tmp/ignored-never-written-\x01");  // an error answer, harmless
    dumps_ += Run("dump -") + "\n" + Run("dumpstate -") + "\n";
    std::string everything = dumps_;
    for (auto& l : log.lines()) everything += l.text + "\n";
    env_->harness.reset();  // the log file is complete once the game has ended
    for (auto& f : fs::recursive_directory_iterator(env_->dataDir)) {
      if (!f.is_regular_file()) continue;
      std::ifstream in(f.path(), std::ios::binary);
      everything += std::string(std::istreambuf_iterator<char>(in), {});
    }
    everything += server_->StopAndReadOutput();
    for (const std::string& secret :
         {kAdultName, kAdultNumber, kAdultNumber.substr(6, 8), std::string("1990-01-01"), appCode_})
      if (size_t at = everything.find(secret); at != std::string::npos)
        ADD_FAILURE() << "leaked after: " << everything.substr(at < 80 ? 0 : at - 80, 80);
    EXPECT_NE(everything.find("code: 0"), std::string::npos);  // the scan did see the run
  }

  std::unique_ptr<find_test::ResourceServer> server_;
  std::unique_ptr<GameTestEnv> env_;
  eng::AutomationDriver* driver_ = nullptr;
  std::string base_, appCode_, codeFile_, dumps_;
};

constexpr const char* kForm = "/CertifictionPanel/CertifictionWindow";

TEST_F(RealName, FirstStartPassesTheFormAndIsNotAskedAgain) {
  eng::LogCapture log;
  Start(At(2026, 3, 2, 10), Player::FirstStart);
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/NonFinishTip"));
  EXPECT_FALSE(Shown(kForm));
  Run("tap /CertifictionPanel/NonFinishTip/Window/Confirm");
  ASSERT_TRUE(Shown(kForm));
  // The home loads underneath; the form stays over it through the scene change.
  ASSERT_TRUE(
      StepUntil([] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; }));
  EXPECT_FALSE(env_->app().scenes().GetSceneByName(start_scene::kName));
  EXPECT_TRUE(Shown(kForm));

  // A wrong check character is refused on the spot and nothing is sent.
  TypeInto("NameInput", kAdultName);
  TypeInto("IdInput", synthetic_ids::WithWrongCheck(kAdultNumber));
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  env_->h().Step(30);
  EXPECT_TRUE(Shown("/CertifictionPanel/IDNotCorrectWindow"));
  EXPECT_TRUE(Requests("/idcheck").empty());
  EXPECT_EQ(env_->prefs().GetInt("verifyTime", 0), 0);
  Run("tap /CertifictionPanel/IDNotCorrectWindow/Window/Confirm");

  // Mended, it passes.
  Run("tap /CertifictionPanel/CertifictionWindow/Window/IdInput");
  Run("key Backspace");
  Run("type " + kAdultNumber.substr(17));
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  ASSERT_TRUE(StepUntilHidden("/CertifictionPanel"));
  auto sent = Requests("/idcheck/Post");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["status"], 200);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "身份无误 & 已成年  --> 进入游戏 --->"));
  EXPECT_EQ(env_->prefs().GetInt("Adult", -1), 1);
  EXPECT_TRUE(Shown("/MainCanvas"));  // the home, uncovered

  Restart(At(2026, 3, 3, 10));
  env_->h().Step(5);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "直接进入游戏！"));
  EXPECT_EQ(Run("find /CertifictionPanel").rfind("error", 0), 0u);  // never made
  EXPECT_EQ(Requests("/idcheck/Post").size(), 1u);
  ExpectNoSecretsAnywhere(log);
}

TEST_F(RealName, AnOutageCostsNoAttemptAndSubmitSendsOneRequestAtATime) {
  Start(At(2026, 3, 2, 10), Player::FirstStart);
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/NonFinishTip"));
  Run("tap /CertifictionPanel/NonFinishTip/Window/Confirm");
  TypeInto("NameInput", kAdultName);
  TypeInto("IdInput", kAdultNumber);

  ASSERT_EQ(Control("POST", "__fault?path=/idcheck&kind=500"), "ok\n");
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/UnavailableTip"));
  EXPECT_EQ(env_->prefs().GetInt("verifyTime", 0), 0);
  EXPECT_FALSE(env_->prefs().HasKey("verifyDate"));
  EXPECT_EQ(env_->prefs().GetInt("Adult", -1), -1);
  EXPECT_FALSE(Shown("/CertifictionPanel/firstTip"));
  Run("tap /CertifictionPanel/UnavailableTip/Window/Confirm");

  // A slow answer: the second press finds the button off.
  ASSERT_EQ(Control("POST", "__fault?path=/idcheck&kind=latency:800"), "ok\n");
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  ASSERT_TRUE(StepUntilHidden("/CertifictionPanel"));
  EXPECT_EQ(Requests("/idcheck/Post").size(), 2u);  // the outage and one slow pass
  EXPECT_EQ(env_->prefs().GetInt("Adult", -1), 1);
}

TEST_F(RealName, ThreeRefusalsADayThenNoMoreRequestsUntilTomorrow) {
  Start(At(2026, 3, 2, 10), Player::FirstStart);
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/NonFinishTip"));
  Run("tap /CertifictionPanel/NonFinishTip/Window/Confirm");
  TypeInto("NameInput", "测试错名");  // not the registry's name for the number
  TypeInto("IdInput", kAdultNumber);
  for (int i = 0; i < 3; ++i) {
    Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
    const char* tip = i < 2 ? "/CertifictionPanel/firstTip" : "/CertifictionPanel/SecondTip";
    ASSERT_TRUE(StepUntilShown(tip)) << i;
    Run(std::string("tap ") + tip + "/Window/Confirm");
  }
  EXPECT_EQ(env_->prefs().GetInt("verifyTime", 0), 3);
  EXPECT_TRUE(env_->prefs().HasKey("verifyDate"));  // written on refusals too
  Run("tap /CertifictionPanel/CertifictionWindow/Window/SubmitBtn");
  env_->h().Step(30);
  EXPECT_TRUE(Shown("/CertifictionPanel/SecondTip"));
  EXPECT_EQ(Requests("/idcheck/Post").size(), 3u);

  // The next day the counter starts again.
  Restart(At(2026, 3, 3, 10));
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/NonFinishTip"));
  EXPECT_EQ(env_->prefs().GetInt("verifyTime", 0), 0);
}

TEST_F(RealName, AStoredMinorIsAdmittedOnFridayEveningAndStoppedAtNine) {
  eng::LogCapture log;
  Control("POST", "__clock?set=2026-03-06T20:54:30%2B08:00");  // a Friday
  auto env = std::make_unique<GameTestEnv>(At(2026, 3, 6, 9), Player::FirstStart);
  env->prefs().SetInt("Adult", 0);
  env->prefs().Save();
  env_ = std::move(env);
  // The device claims a morning in another zone; the server's clock decides.
  env_->h().clock().Set(*eng::DateTime::FromCivil(2026, 3, 6, 9, 0, 0, 0, 0));
  // The first time answer held back a little, so the cover before it is there to be seen even
  // when a busy machine would bring both answers within the first frames.
  ASSERT_EQ(Control("POST", "__fault?path=/time&kind=latency:1500"), "ok\n");
  Boot();
  ASSERT_TRUE(StepUntilShown("/CertifictionPanel/NonAdultTip"));  // covered until the time is in
  Control("DELETE", "__fault?path=/time");
  ASSERT_TRUE(StepUntilHidden("/CertifictionPanel"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info,
                           "CheckNonAdultTip --- isHoliday: True    isAllowedTimePeriod:True"));

  Play(31);  // 20:55:01: five minutes left
  EXPECT_TRUE(Shown("/ClosingNotice"));
  EXPECT_NE(Run("dump -").find("还剩5分钟"), std::string::npos);
  Play(4 * 60);  // 20:59:01
  EXPECT_NE(Run("dump -").find("还剩1分钟"), std::string::npos);
  EXPECT_FALSE(Shown("/CertifictionPanel"));
  Play(60);  // 21:00:01
  EXPECT_TRUE(Shown("/CertifictionPanel/NonAdultTip"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "未成年人游戏时间已结束，游戏已保存"));
  // The checks went on every minute, one at a time.
  const size_t checks = Requests("/time").size();
  EXPECT_GE(checks, 6u);
  EXPECT_LE(checks, 8u);
}

TEST_F(RealName, AStoredMinorOnAnUnmarkedSaturdayStaysOut) {
  Control("POST", "__clock?set=2026-03-07T20:30:00%2B08:00");
  auto env = std::make_unique<GameTestEnv>(At(2026, 3, 7, 20, 30), Player::FirstStart);
  env->prefs().SetInt("Adult", 0);
  env->prefs().Save();
  env_ = std::move(env);
  Boot();
  ASSERT_TRUE(StepUntil([&] { return !Requests("/api/holiday").empty(); }, 600));
  Play(2);
  EXPECT_TRUE(Shown("/CertifictionPanel/NonAdultTip"));
  EXPECT_FALSE(eng::QuitRequested());
  // A marked day off at the same hour lets the minor in.
  Control("POST", "__clock?set=2026-10-03T20:30:00%2B08:00");
  Play(70);
  EXPECT_FALSE(Shown("/CertifictionPanel"));
}

TEST_F(RealName, WithTheTimePageDownTheChecksBackOff) {
  Control("POST", "__fault?path=/time&kind=500");
  auto env = std::make_unique<GameTestEnv>(At(2026, 3, 6, 20, 30), Player::FirstStart);
  env->prefs().SetInt("Adult", 0);
  env->prefs().Save();
  env_ = std::move(env);
  Boot();
  Play(120, 0.05);
  // 2, 4, 8, 16, 32, 60 s apart: a handful in two minutes, not thousands.
  const size_t sent = Requests("/time").size();
  EXPECT_GE(sent, 5u);
  EXPECT_LE(sent, 8u);
  EXPECT_TRUE(Shown("/CertifictionPanel/NonAdultTip"));  // the time unknown: closed
  EXPECT_TRUE(Requests("/api/holiday").empty());
  // The minor can only leave.
  Run("tap /CertifictionPanel/NonAdultTip/Window/ChildQuit");
  EXPECT_TRUE(eng::QuitRequested());
  eng::ClearQuitRequest();
}

}  // namespace
