// The form's local checks of names and identity numbers, and the age test.
#include "game/verification/identity_checks.h"

#include <gtest/gtest.h>

#include "tests/game/player/game_test_env.h"
#include "tests/game/verification/synthetic_ids.h"

namespace {

using game_test::At;
using identity_checks::CheckAdult;
using identity_checks::CheckIdNumber;
using identity_checks::CheckName;

TEST(IdentityChecks, Names) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"张三", true},
      {"欧阳娜娜", true},
      {"张三李四王五", true},  // six characters: legal names can be longer than five
      {"买买提·艾力", true},
      {"㐀㐁", true},                                       // Extension A
      {"阿卜杜热合曼·买买提明·艾合买提江阿布都", true},     // 20 characters
      {"阿卜杜热合曼·买买提明·艾合买提江阿布都拉", false},  // 21
      {"张", false},
      {"", false},
      {"·张三", false},
      {"张三·", false},
      {"张··三", false},
      {"张3", false},
      {"张a", false},
      {"张 三", false},
      {"Zhang", false},
      {"张\xff", false},  // not UTF-8
      {"張三", true},     // traditional forms lie in the common block too
  };
  for (const auto& c : cases) EXPECT_EQ(CheckName(c.name), c.ok) << c.name;
}

TEST(IdentityChecks, CheckCharacterFollowsTheStandardWeights) {
  // A worked example of the standard's arithmetic: 11010519491231002 -> X.
  EXPECT_EQ(identity_checks::CheckCharacter("11010519491231002"), 'X');
  EXPECT_EQ(identity_checks::CheckCharacter("44052418800101001"), '4');
  EXPECT_EQ(identity_checks::CheckCharacter("1101051949123100"), '\0');
  EXPECT_EQ(identity_checks::CheckCharacter("1101051949123100a"), '\0');
}

TEST(IdentityChecks, IdentityNumbers) {
  const eng::DateTime today = At(2026, 3, 1);
  const std::string good = synthetic_ids::Make("19900101");
  std::string withX;  // find a sequence that calls for X
  for (int seq = 0; seq < 1000 && withX.empty(); ++seq) {
    char buf[12];  // room for any int, though seq stays below 1000
    std::snprintf(buf, sizeof buf, "%03d", seq);
    std::string n = synthetic_ids::Make("20000101", buf);
    if (n.back() == 'X') withX = n;
  }
  ASSERT_FALSE(withX.empty());
  std::string lowerX = withX;
  lowerX.back() = 'x';
  struct Case {
    std::string number;
    bool ok;
  } cases[] = {
      {good, true},
      {withX, true},
      {lowerX, true},
      {synthetic_ids::WithWrongCheck(good), false},
      {good.substr(0, 17), false},
      {good + "1", false},
      {"99999919900101001a", false},
      {"abcdefghijklmnopqr", false},
      {synthetic_ids::Make("19900230"), false},  // no 30 February
      {synthetic_ids::Make("19001301"), false},
      {synthetic_ids::Make("18991231"), false},  // before 1900
      {synthetic_ids::Make("19000101"), true},
      {synthetic_ids::Make("20260301"), true},   // born today
      {synthetic_ids::Make("20260302"), false},  // born tomorrow
      {synthetic_ids::Make("20000229"), true},
      {synthetic_ids::Make("19000229"), false},  // 1900 was no leap year
  };
  for (const auto& c : cases) EXPECT_EQ(CheckIdNumber(c.number, today), c.ok) << c.number;
}

TEST(IdentityChecks, AdultFromTheEighteenthBirthday) {
  struct Case {
    const char* birthday;
    eng::DateTime today;
    bool adult;
  } cases[] = {
      {"2008-03-01", At(2026, 3, 1, 0, 0), true},  // the birthday itself, at midnight
      {"2008-03-02", At(2026, 3, 1, 23, 59), false}, {"2008-02-29", At(2026, 2, 28), false},
      {"2008-02-29", At(2026, 3, 1), true},          {"2008-02-29", At(2028, 2, 29), true},
      {"2007-12-31", At(2026, 1, 1), true},          {"2008-12-31", At(2026, 1, 1), false},
      {"2008-04-01", At(2026, 3, 31), false},  // earlier month
      {"2008/03/01", At(2026, 3, 1), true},          {"20080301", At(2026, 3, 1), true},
      {"1990-05-17 00:00:00", At(2026, 3, 1), true}, {"", At(2026, 3, 1), false},
      {"yesterday", At(2026, 3, 1), false},          {"2008-02-30", At(2026, 3, 1), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckAdult(c.birthday, c.today), c.adult)
        << c.birthday << " on " << c.today.ToIso8601();
}

TEST(IdentityChecks, AgeIsReckonedInChinaNotTheDeviceZone) {
  // 2026-02-28 17:00 in UTC is already 1 March in China: the 18th birthday has come.
  auto utc = *eng::DateTime::FromCivil(2026, 2, 28, 17, 0, 0, 0, 0);
  EXPECT_TRUE(CheckAdult("2008-03-01", utc));
  auto earlier = *eng::DateTime::FromCivil(2026, 2, 28, 15, 59, 0, 0, 0);
  EXPECT_FALSE(CheckAdult("2008-03-01", earlier));
}

}  // namespace
