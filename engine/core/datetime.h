#pragma once
// Wall-clock values: a local date-time with its UTC offset, and a signed duration. Both count
// 100-nanosecond ticks, so textual forms keep seven fraction digits exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double s);
  static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * kTicksPerDay); }
  static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * kTicksPerHour); }
  static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * kTicksPerMinute); }

  constexpr int64_t ticks() const { return ticks_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  // Components truncate toward zero, like the usual TimeSpan.
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks_ / 10'000) % 1000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]"
  std::string ToString() const;
  static std::optional<TimeSpan> Parse(std::string_view text);

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  constexpr DateTime() = default;
  // Local civil time with the offset of local time from UTC, in minutes.
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int64_t subTicks = 0,
                                           int offsetMinutes = 0);
  static DateTime FromUnixSeconds(double unixSeconds, int offsetMinutes);
  static DateTime FromLocalTicks(int64_t ticks, int offsetMinutes) {
    DateTime d;
    d.ticks_ = ticks;
    d.offsetMinutes_ = offsetMinutes;
    return d;
  }

  int64_t ticks() const { return ticks_; }  // local ticks since 0001-01-01T00:00
  int offsetMinutes() const { return offsetMinutes_; }
  double ToUnixSeconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / 10'000) % 1000); }
  int DayOfWeek() const;  // 0 = Sunday … 6 = Saturday
  int DayOfYear() const;
  DateTime Date() const;  // midnight of the same local day

  DateTime Add(TimeSpan span) const {
    return FromLocalTicks(ticks_ + span.ticks(), offsetMinutes_);
  }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddDays(int days) const { return Add(TimeSpan::FromDays(days)); }
  // Difference of the instants (offsets taken into account).
  TimeSpan operator-(const DateTime& o) const;
  bool operator<(const DateTime& o) const { return (*this - o).ticks() < 0; }
  bool operator>(const DateTime& o) const { return o < *this; }
  bool operator<=(const DateTime& o) const { return !(o < *this); }
  bool operator>=(const DateTime& o) const { return !(*this < o); }
  bool operator==(const DateTime& o) const { return (*this - o).ticks() == 0; }

  // "2026-12-23T11:05:09.1234567+08:00"
  std::string ToIso8601() const;
  // Accepts the form above; the fraction may have 0-7 digits; "Z" or ±hh:mm; no offset = local 0.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

 private:
  int64_t ticks_ = 0;
  int offsetMinutes_ = 0;
};

// The source of wall-clock time. Game code reads the App's clock, never the system directly.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;
  // Seconds the clock moves when game frames pass; only test clocks follow frames.
  virtual void OnFrame(double /*unscaledSeconds*/) {}
};

class SystemClock : public WallClock {
 public:
  DateTime Now() const override;
};

// A settable clock. By default it moves forward with the frames, so timers tied to the wall clock
// behave as they would in real time while tests step frames.
class FakeClock : public WallClock {
 public:
  explicit FakeClock(DateTime start);
  DateTime Now() const override { return now_; }
  void OnFrame(double unscaledSeconds) override;
  void Set(DateTime t) { now_ = t; }
  void Advance(TimeSpan span) { now_ = now_.Add(span); }
  void SetFollowFrames(bool follow) { followFrames_ = follow; }

 private:
  DateTime now_;
  double carryTicks_ = 0;  // sub-tick remainder, so many short frames add up exactly
  bool followFrames_ = true;
};

}  // namespace eng
