// Reading the identity and holiday services' answers, HTTP dates, the play window and what one
// answer to the form decides.
#include <gtest/gtest.h>

#include "game/base/gmt_date.h"
#include "game/verification/holiday_answer.h"
#include "game/verification/play_window.h"
#include "game/verification/verify_answer.h"
#include "game/verification/verify_decision.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/verification/synthetic_ids.h"

namespace {

using game_test::At;

// Runs the verification parsers and the decision over tables of literal inputs, with no scene to
// set up. A service reply goes through ParseVerifyAnswer into a VerifyAnswer, and
// DecideVerifyAnswer turns such an answer, the typed number, the earlier failures and today's date
// into an effect. The two steps are tested apart, so the decision table builds its answers by
// hand. The other tests cover HTTP dates, holiday replies and the play hours. The table loops
// print the input or the case index on failure, since one check serves many rows.
TEST(VerifyAnswer, OnlyWellTypedAnswersAreDefinitive) {
  struct Case {
    const char* body;
    // True needs an integer error_code that fits an int and a boolean isok; 99999999999 is too
    // large and "true" is a string. The birthday has no say in it: when missing or a number it
    // just reads as empty.
    bool definitive;
    // An answer that is not definitive carries -10000, so it cannot be taken for the success code
    // 0.
    int code;
    bool isOk;
    const char* birthday;
  } cases[] = {
      {R"({"error_code":0,"result":{"isok":true,"IdCardInfor":{"birthday":"1990-01-01"}}})", true,
       0, true, "1990-01-01"},
      {R"({"error_code":0,"result":{"isok":false}})", true, 0, false, ""},
      {R"({"error_code":80008,"result":{"isok":true}})", true, 80008, true, ""},
      {R"({"error_code":0,"result":{"isok":true,"IdCardInfor":null}})", true, 0, true, ""},
      {R"({"error_code":0,"result":{"isok":true,"IdCardInfor":{"birthday":19900101}}})", true, 0,
       true, ""},
      {R"({"error_code":0,"result":null})", false, -10000, false, ""},
      {R"({"error_code":0,"result":{"isok":"true"}})", false, -10000, false, ""},
      {R"({"error_code":0,"result":{"isok":1}})", false, -10000, false, ""},
      {R"({"error_code":"0","result":{"isok":true}})", false, -10000, false, ""},
      {R"({"error_code":0.5,"result":{"isok":true}})", false, -10000, false, ""},
      {R"({"error_code":99999999999,"result":{"isok":true}})", false, -10000, false, ""},
      {R"({"result":{"isok":true}})", false, -10000, false, ""},
      {R"({"error_code":0})", false, -10000, false, ""},
      {R"([1,2])", false, -10000, false, ""},
      {"<html>502 Bad Gateway</html>", false, -10000, false, ""},
      {"", false, -10000, false, ""},
  };
  for (const auto& c : cases) {
    VerifyAnswer a = ParseVerifyAnswer(c.body);
    EXPECT_EQ(a.definitive, c.definitive) << c.body;
    EXPECT_EQ(a.code, c.code) << c.body;
    EXPECT_EQ(a.isOk, c.isOk) << c.body;
    EXPECT_EQ(a.birthday, c.birthday) << c.body;
  }
}

TEST(VerifyDecision, Table) {
  using E = VerifyDecision::Effect;
  // A fixed day keeps the ages stable: the 1990 number belongs to someone aged 36, the 2010 one to
  // someone aged 16.
  const eng::DateTime today = At(2026, 3, 1);
  const std::string adultId = synthetic_ids::Make("19900101");
  const std::string minorId = synthetic_ids::Make("20100101");
  auto answer = [](bool definitive, int code, bool ok, const char* birthday) {
    return VerifyAnswer{definitive, code, ok, birthday};
  };
  struct Case {
    VerifyAnswer a;
    std::string id;
    // Failures before this answer. With 0 or 1 a refusal shows the first tip; with 2 it is the
    // third refusal and shows the second.
    int failures;
    // Code 80008 splits on the ok flag: with false it counts as a Failure, with true it is Silent.
    E effect;
    bool second;
    // The date is written for each definitive answer, even a Silent one; the Unavailable row must
    // leave it alone.
    bool date;
  } cases[] = {
      {answer(true, 0, true, "1990-01-01"), adultId, 0, E::Adult, false, true},
      {answer(true, 0, true, ""), adultId, 0, E::Adult, false, true},  // from the number
      {answer(true, 0, true, "2010-01-01"), minorId, 0, E::Failure, false, true},
      {answer(true, 0, true, ""), minorId, 1, E::Failure, false, true},
      {answer(true, 0, false, ""), adultId, 0, E::Failure, false, true},
      {answer(true, 0, false, ""), adultId, 2, E::Failure, true, true},
      {answer(true, 80008, false, ""), adultId, 1, E::Failure, false, true},
      {answer(true, 80008, true, ""), adultId, 0, E::Silent, false, true},
      {answer(false, -10000, false, ""), adultId, 0, E::Unavailable, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    VerifyDecision d = DecideVerifyAnswer(c.a, c.id, c.failures, today);
    EXPECT_EQ(d.effect, c.effect) << "case " << i;
    // The tip matters for failures alone, so the false in the other rows' second column is not
    // checked.
    if (d.effect == E::Failure) {
      EXPECT_EQ(d.showSecondTip, c.second) << "case " << i;
    }
    EXPECT_EQ(d.writeDate, c.date) << "case " << i;
  }
}

TEST(HttpDate, Forms) {
  struct Case {
    const char* text;
    // The date can change along with the hour: 23:30 GMT on 31 December plus eight hours is 07:30
    // on 1 January.
    const char* china;  // expected, in UTC+8; nullptr for refused
  } cases[] = {
      {"Thu, 24 Dec 2026 12:03:25 GMT", "2026-12-24T20:03:25.0000000+08:00"},
      {"Thu, 24 Dec 2026 12:03:25 +0000", "2026-12-24T20:03:25.0000000+08:00"},
      {"Thu, 24 Dec 2026 20:03:25 +0800", "2026-12-24T20:03:25.0000000+08:00"},
      {"Thu, 24 Dec 2026 20:03:25 +08:00", "2026-12-24T20:03:25.0000000+08:00"},
      {"Thu, 31 Dec 2026 23:30:00 GMT", "2027-01-01T07:30:00.0000000+08:00"},
      {"2026-12-24T12:03:25Z", "2026-12-24T20:03:25.0000000+08:00"},
      {"Fri, 24 Dec 2026 12:03:25 GMT", nullptr},  // the 24th is a Thursday
      {"Thu, 24 Dex 2026 12:03:25 GMT", nullptr},
      {"Thu, 24 Dec 2026 25:03:25 GMT", nullptr},
      {"Mon, 30 Feb 2026 12:00:00 GMT", nullptr},
      {"Thu, 24 Dec 2026 12:03:25", nullptr},
      {"Thu, 24 Dec 2026 12:03:25 +9900", nullptr},
      {"2026-12-24T12:03:25", nullptr},  // no zone: it would be whatever the device says
      {"", nullptr},
      {"garbage", nullptr},
  };
  for (const auto& c : cases) {
    auto t = gmt_date::ParseHttpDate(c.text);
    if (!c.china) {
      EXPECT_FALSE(t) << c.text;
    } else {
      // Asserted, not expected, because the next line dereferences t.
      ASSERT_TRUE(t) << c.text;
      EXPECT_EQ(t->ToIso8601(), c.china) << c.text;
    }
  }
}

TEST(HolidayAnswer, PermittedDays) {
  struct Case {
    const char* text;
    // Three outcomes: nullopt when the text is not a JSON object, false when it reads but the day
    // is not permitted, true when it is. Week 5 passes without a holiday. A holiday entry with no
    // flag still permits its day (week 3), while an explicit false does not (week 7).
    std::optional<bool> permitted;
  } cases[] = {
      {R"({"type":{"week":5},"holiday":null})", true},
      {R"({"type":{"week":6},"holiday":null})", false},
      {R"({"type":{"week":6},"holiday":{"holiday":true,"name":"国庆节"}})", true},
      {R"({"type":{"week":7},"holiday":{"holiday":false,"name":"国庆节后补班"}})", false},
      {R"({"type":{"week":3},"holiday":{"name":"劳动节"}})", true},
      {R"({"holiday":null})", false},  // no type: not a Friday
      {R"({"type":null,"holiday":null})", false},
      {R"({"type":{"week":"5"},"holiday":null})", false},
      {R"({"type":{"week":5}})", true},
      {"not json", std::nullopt},
      {"[]", std::nullopt},
  };
  // Comparing optionals keeps nullopt apart from false, so an unreadable reply cannot pass for a
  // refused day.
  for (const auto& c : cases) EXPECT_EQ(ParseHolidayAnswer(c.text), c.permitted) << c.text;
}

TEST(PlayWindow, TheHourIsChinaStandardTime) {
  struct Case {
    // Each time carries its own offset and is converted first: 12:30 at offset 0 is 20:30 in China
    // and open, while 20:30 at offset 0 is 04:30 the next morning and closed.
    eng::DateTime t;
    bool open;
  } cases[] = {
      {At(2026, 3, 6, 20, 30), true},  // Friday 20:30 UTC+8
      {At(2026, 3, 6, 21, 0), false},  // 21:00 closed
      {At(2026, 3, 6, 19, 59, 59), false},
      {At(2026, 3, 6, 20, 0), true},
      {*eng::DateTime::FromCivil(2026, 3, 6, 12, 30, 0, 0, 0), true},   // 12:30Z, device in UTC
      {*eng::DateTime::FromCivil(2026, 3, 6, 20, 30, 0, 0, 0), false},  // 20:30 in UTC
  };
  for (const auto& c : cases)
    EXPECT_EQ(play_window::IsAllowedTimePeriod(c.t), c.open) << c.t.ToIso8601();
  EXPECT_EQ(play_window::MinutesLeft(At(2026, 3, 6, 20, 55)), 5);
  // Half a minute remains and is rounded up, so an open window does not report 0 here.
  EXPECT_EQ(play_window::MinutesLeft(At(2026, 3, 6, 20, 59, 30)), 1);
  // At closing time there is no count at all, rather than 0.
  EXPECT_EQ(play_window::MinutesLeft(At(2026, 3, 6, 21, 0)), std::nullopt);
}

}  // namespace
