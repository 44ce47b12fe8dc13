/*
 * Checks how TimeSpan and DateTime turn into text and back, how calendar fields and Unix time are
 * derived, and how a fake clock adds up frames. The text tests compare whole ticks, seven decimal
 * digits to the second, so one lost digit shows. Parsing yields an optional, which is tested
 * before it is read.
 */
#include "engine/core/datetime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace eng;

namespace {

TEST(TimeSpanText, FormatsAndParsesTheConstantForm) {
  struct Case {
    int64_t ticks;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},
      {TimeSpan::kTicksPerSecond * 90, "00:01:30"},
      {TimeSpan::kTicksPerDay + TimeSpan::kTicksPerHour * 2 + 5, "1.02:00:00.0000005"},
      {-(TimeSpan::kTicksPerMinute * 5 + 1234567), "-00:05:00.1234567"},
      {TimeSpan::kTicksPerHour * 23 + TimeSpan::kTicksPerMinute * 59 +
           TimeSpan::kTicksPerSecond * 59,
       "23:59:59"},
      {std::numeric_limits<int64_t>::max(), "10675199.02:48:05.4775807"},  // the longest span
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
    auto parsed = TimeSpan::Parse(c.text);
    // Fatal, since the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ticks(), c.ticks);
  }
  // Past the longest span (days alone, or days and time) the text is refused, never wrapped.
  for (const char* bad :
       {"", "1:2:3:4", "aa:00:00", "24:00:00", "00:60:00", "00:00:00.", "--1", "-15000000",
        "10675200", "10675199.02:48:05.4775808", "99999999.23:59:59.9999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TimeSpan::Parse(bad));
  }
}

TEST(DateTimeText, RoundTripsSevenFractionDigitsAndOffset) {
  auto d = DateTime::FromCivil(2026, 12, 23, 11, 5, 9, 1234567, 8 * 60);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ToIso8601(), "2026-12-23T11:05:09.1234567+08:00");
  auto back = DateTime::ParseIso8601(d->ToIso8601());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ticks(), d->ticks());
  EXPECT_EQ(back->offsetMinutes(), 480);
  auto z = DateTime::ParseIso8601("2026-12-23T03:05:09Z");
  ASSERT_TRUE(z);
  // Subtraction compares instants, not wall clocks: 11:05:09 at +08:00 is 03:05:09 UTC, which
  // leaves only the 1234567 ticks.
  EXPECT_EQ((*d - *z).ticks(), 1234567);  // same instant but the fraction
  // A day the month does not have is refused, not rolled over into March.
  EXPECT_FALSE(DateTime::ParseIso8601("2026-02-30T00:00:00Z"));
  EXPECT_FALSE(DateTime::ParseIso8601("not a date"));
}

TEST(DateTimeCalendar, FieldsDaysAndUnixTime) {
  // The fields follow the offset: in UTC this moment is already 04:30 on March 1.
  auto d = *DateTime::FromCivil(2024, 2, 29, 23, 30, 0, 0, -5 * 60);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
  // 31 days of January plus 29.
  EXPECT_EQ(d.DayOfYear(), 60);
  auto next = d.AddSeconds(3600);
  EXPECT_EQ(next.Month(), 3);
  EXPECT_EQ(next.Day(), 1);
  EXPECT_EQ(next.Date().Hour(), 0);
  auto epoch = DateTime::FromUnixSeconds(0, 0);
  EXPECT_EQ(epoch.ToIso8601(), "1970-01-01T00:00:00.0000000+00:00");
  EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(1.5e9, 120).ToUnixSeconds(), 1.5e9);
}

TEST(FakeClockFrames, ManyShortFramesAddUpExactly) {
  FakeClock c(*DateTime::FromCivil(2026, 1, 1));
  DateTime start = c.Now();
  // A frame is 166666.67 ticks. Dropping the fraction each time would lose about 3600 ticks over
  // 5400 frames, or 0.36 ms, far beyond the tolerance.
  for (int i = 0; i < 60 * 90; ++i) c.OnFrame(1.0 / 60);
  EXPECT_NEAR((c.Now() - start).TotalSeconds(), 90.0, 1e-6);
}

}  // namespace
