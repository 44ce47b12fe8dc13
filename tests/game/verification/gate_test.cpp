// The gate's stored record, the panel's windows by the stored state, the request's shape and
// the Date-header reading with its failure value.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/certifiction_panel_builder.h"
#include "game/timers/get_now_time.h"
#include "game/verification/addiction_data.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/verify_request.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;
using game_test::Player;

// Covers the stored verification record, the panel that chooses its window from it, and the
// helpers that shape a request and read a server date. AddictionData keeps the adult state, the
// failure count and the date in the preferences, and the panel tests set or leave that state
// before the panel is built. Tests that touch storage each make a GameTestEnv for a first-start
// player, so no record carries over. The panel tests also install the UI before building.
TEST(AddictionData, TheFailureCounterResetsOnALaterDayOrAnUnreadableDate) {
  struct Case {
    // Null and empty differ: null saves nothing and the count of 3 stays, while an empty string is
    // saved, cannot be read as a date and resets the count to 0.
    const char* stored;  // nullptr: none stored
    // Calendar days in China decide, not elapsed time: one minute across midnight resets the
    // count, while almost sixteen hours within one day keep it.
    eng::DateTime now;
    int after;
  } cases[] = {
      {"2026-03-01T23:59:00.0000000+08:00", At(2026, 3, 2, 0, 0), 0},  // just after midnight
      {"2026-03-01T08:00:00.0000000+08:00", At(2026, 3, 1, 23, 59), 3},
      {"2026-03-01T15:59:00.0000000+00:00", At(2026, 3, 2, 0, 30), 0},  // 23:59 in China
      {"2026-03-05T10:00:00.0000000+08:00", At(2026, 3, 1), 3},         // the clock went back
      {"01/03/2026 10:00:00", At(2026, 3, 1), 0},                       // unreadable
      {"", At(2026, 3, 1), 0},
      {nullptr, At(2026, 3, 1), 3},
  };
  for (const auto& c : cases) {
    // A new environment for each row; the null row relies on no earlier date being left behind.
    GameTestEnv env(c.now, Player::FirstStart);
    AddictionData::SetVerifyTime(3);
    if (c.stored) AddictionData::SaveVerifyDate(c.stored);
    AddictionData::UpdateVerifyTime(c.now);
    EXPECT_EQ(AddictionData::GetVerifyTime(), c.after) << (c.stored ? c.stored : "none");
  }
}

TEST(AddictionData, AVerifiedAdultStoresTheStateAndTheDayOnly) {
  GameTestEnv env(At(2026, 3, 1, 9), Player::FirstStart);
  // -1 is what reads back when no state has been stored.
  EXPECT_EQ(AddictionData::GetAdult(), -1);
  AddictionData::RecordVerifiedAdult(At(2026, 3, 1, 9));
  EXPECT_EQ(AddictionData::GetAdult(), 1);
  EXPECT_EQ(env.prefs().GetString("verifyDate"), "2026-03-01T09:00:00.0000000+08:00");
  // Exactly two entries, the state and the day, so neither the name nor the identity number is
  // kept.
  EXPECT_EQ(env.prefs().values().size(), 2u);
}

TEST(CertifictionPanel, WindowsByTheStoredState) {
  struct Case {
    int adult;
    // An unknown state such as 7 gets the same notice as -1.
    const char* shown;  // nullptr: the panel is hidden
  } cases[] = {{-1, "NonFinishTip"}, {1, nullptr}, {0, "NonAdultTip"}, {7, "NonFinishTip"}};
  for (const auto& c : cases) {
    GameTestEnv env(At(2026, 3, 1, 9), Player::FirstStart);
    eng::InstallUi(env.app());
    env.prefs().SetInt("Adult", c.adult);
    CertifictionPanel* panel = certifiction_builder::BuildPanel();
    panel->Init(false, false);
    env.h().Step();
    EXPECT_EQ(panel->gameObject()->activeSelf(), c.shown != nullptr) << c.adult;
    if (!c.shown) continue;  // a hidden panel keeps its notice ready for the next showing
    for (const char* w : {"NonFinishTip", "NonAdultTip", "CertifictionWindow", "firstTip",
                          "SecondTip", "NameNotCorrectWindow", "IDNotCorrectWindow"}) {
      // Comparing for equality checks both ways: the expected window is open and the other six are
      // closed.
      bool active = panel->transform()->Find(w)->gameObject()->activeSelf();
      EXPECT_EQ(active, std::string(c.shown) == w) << c.adult << " " << w;
    }
  }
}

TEST(CertifictionPanel, HidingRestoresTheNoticeForTheNextShowing) {
  GameTestEnv env(At(2026, 3, 1, 9), Player::FirstStart);
  eng::InstallUi(env.app());
  CertifictionPanel* panel = certifiction_builder::BuildPanel();
  panel->Init(false, false);
  // Confirming the notice moves on to the form, which gives Hide something to undo.
  panel->NonFinishTipConfirm();
  EXPECT_TRUE(panel->CertifictionWindow->activeSelf());
  panel->Hide();
  panel->Show();
  EXPECT_TRUE(panel->NonFinishTip->activeSelf());
  EXPECT_FALSE(panel->CertifictionWindow->activeSelf());
}

TEST(VerifyRequest, BothFieldsEncodedAndTheCodeInItsHeader) {
  // The name is escaped byte by byte as UTF-8, so each of the two characters becomes three %XX
  // groups.
  EXPECT_EQ(verify_request::FormBody("99999919900101001X", "张三"),
            "cardNo=99999919900101001X&realName=%E5%BC%A0%E4%B8%89");
  // Typed separators stay inside their field.
  EXPECT_EQ(verify_request::FormBody("1&realName=x", "a=b&c"),
            "cardNo=1%26realName%3Dx&realName=a%3Db%26c");
  auto o = verify_request::Make("https://id.example/", "0123abcd", "1", "2");
  EXPECT_EQ(o.method, "POST");
  EXPECT_EQ(o.url, "https://id.example/idcheck/Post");
  // Asserted because the lines below index both headers.
  ASSERT_EQ(o.headers.size(), 2u);
  EXPECT_EQ(o.headers[0],
            (std::pair<std::string, std::string>{"Authorization", "APPCODE 0123abcd"}));
  EXPECT_EQ(o.headers[1].second, "application/x-www-form-urlencoded; charset=UTF-8");
  // None, one or two trailing slashes on the base all end up as a single slash before the path.
  for (const char* base : {"https://h", "https://h/", "https://h//"})
    EXPECT_EQ(verify_request::JoinUrl(base, "/idcheck/Post"), "https://h/idcheck/Post") << base;
}

TEST(GetNowTime, FormattingGmtFailsToTheMinimumOutsideEveryWindow) {
  // The capture has to exist before the call, or the error line would be missed.
  eng::LogCapture log;
  // There is no 32 December, so the result is the zero time, whose hour 0 lies outside the evening
  // play window.
  eng::DateTime bad = GetNowTime::FormattingGMT("Thu, 32 Dec 2026 12:00:00 GMT");
  EXPECT_EQ(bad.ticks(), 0);
  EXPECT_EQ(bad.Hour(), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "时间转换错误..."));
  // 12:03 at offset 0 is 20:03 in China, hence hour 20.
  EXPECT_EQ(GetNowTime::FormattingGMT("Thu, 24 Dec 2026 12:03:25 +0000").Hour(), 20);
}

}  // namespace
