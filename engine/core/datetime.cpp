/*
 * Converts tick counts to calendar dates and text, and back. The parsers eat a string_view from
 * the front through the small Read helpers and refuse leftover text; date fields then go through
 * FromCivil, which checks their ranges. A DateTime keeps local ticks beside its offset, so
 * calendar fields come straight from the ticks, while differences and Unix time subtract the
 * offset first. Ticks count from 0001-01-01 but the civil conversions count from 1970-01-01, so
 * kDaysTo1970 is applied wherever the two meet.
 */
#include "engine/core/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace eng {
namespace {

constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 → 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, which puts the leap day last; January 1970 counts as month 10 of
  // 1969.
  y -= m <= 2;
  // Division truncates toward zero, so 399 is taken off a negative year to round down and keep yoe
  // within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The fraction gives the days before a month counted from March = 0: for January, (153 * 10 + 2)
  // / 5 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
  // 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, through the same March-based years and 400-year eras.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. On the last day of an era, (146096 - 100 + 4 -
  // 1) / 365 = 399; a plain division would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Takes exactly `digits` digits; on failure both s and out stay as they were.
bool ReadInt(std::string_view& s, int digits, int64_t& out) {
  if (s.size() < static_cast<size_t>(digits)) return false;
  int64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    char c = s[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  s.remove_prefix(static_cast<size_t>(digits));
  return true;
}

bool ReadChar(std::string_view& s, char c) {
  if (s.empty() || s[0] != c) return false;
  s.remove_prefix(1);
  return true;
}

// Reads 1..7 fraction digits after a '.', as ticks.
bool ReadFraction(std::string_view& s, int64_t& ticks) {
  ticks = 0;
  int n = 0;
  while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
    // Digits past the seventh are consumed but dropped, so the value is cut, not rounded.
    if (n < 7) ticks = ticks * 10 + (s[0] - '0');
    ++n;
    s.remove_prefix(1);
  }
  if (n == 0) return false;
  // Scales short fractions up to ticks: ".5" reads as 5 and becomes 5000000.
  for (int i = n; i < 7; ++i) ticks *= 10;
  return true;
}

// Rounds down, so tick -1 belongs to day -1 and not to day 0.
int64_t DaysIn(int64_t ticks) {
  return ticks >= 0 ? ticks / TimeSpan::kTicksPerDay : -((-ticks - 1) / TimeSpan::kTicksPerDay) - 1;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
  // Rounds to the nearest tick, as products such as 0.29 * 10000000 need not be whole in binary.
  // The result must fit 64 bits.
  return TimeSpan(static_cast<int64_t>(std::llround(s * kTicksPerSecond)));
}

std::string TimeSpan::ToString() const {
  int64_t t = ticks_;
  bool neg = t < 0;
  // The smallest int64 has no positive counterpart, so one is added before negating and given back
  // in unsigned arithmetic.
  uint64_t u = neg ? static_cast<uint64_t>(-(t + 1)) + 1 : static_cast<uint64_t>(t);
  uint64_t days = u / kTicksPerDay;
  uint64_t rem = u % kTicksPerDay;
  unsigned h = static_cast<unsigned>(rem / kTicksPerHour);
  unsigned m = static_cast<unsigned>(rem / kTicksPerMinute % 60);
  unsigned sec = static_cast<unsigned>(rem / kTicksPerSecond % 60);
  unsigned frac = static_cast<unsigned>(rem % kTicksPerSecond);
  char buf[64];
  int n = 0;
  if (neg) buf[n++] = '-';
  if (days)
    n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", h, m, sec);
  if (frac) std::snprintf(buf + n, sizeof buf - n, ".%07u", frac);
  return buf;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view s) {
  // The whole days a span can hold.
  constexpr int64_t kMaxDays = std::numeric_limits<int64_t>::max() / kTicksPerDay;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  bool neg = ReadChar(s, '-');
  // Optional "d." before the hours: digits followed by '.' before any ':'.
  int64_t days = 0;
  size_t colon = s.find(':');
  size_t dot = s.find('.');
  // A dot after the first colon starts the fraction instead: "1.02:00" has one day, "02:00:00.5"
  // has none.
  if (dot != std::string_view::npos && (colon == std::string_view::npos || dot < colon)) {
    std::string_view d = s.substr(0, dot);
    if (d.empty() || d.size() > 8) return std::nullopt;
    if (!ReadInt(d, static_cast<int>(d.size()), days)) return std::nullopt;
    s.remove_prefix(dot + 1);
  } else if (colon == std::string_view::npos) {
    // Days alone.
    if (s.empty() || s.size() > 8 || !ReadInt(s, static_cast<int>(s.size()), days))
      return std::nullopt;
    // Checked before multiplying, because eight digits of days can overflow the tick count.
    if (days > kMaxDays) return std::nullopt;
    int64_t t = days * kTicksPerDay;
    return TimeSpan(neg ? -t : t);
  }
  int64_t h = 0, m = 0, sec = 0, frac = 0;
  // Accepts one or two digits, so "1:30" parses as one hour thirty minutes; seconds are optional.
  auto readField = [&](int64_t& v) {
    size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    if (n == 0 || n > 2) return false;
    return ReadInt(s, static_cast<int>(n), v);
  };
  if (!readField(h) || !ReadChar(s, ':') || !readField(m)) return std::nullopt;
  if (ReadChar(s, ':')) {
    if (!readField(sec)) return std::nullopt;
    if (ReadChar(s, '.') && !ReadFraction(s, frac)) return std::nullopt;
  }
  if (!s.empty() || h > 23 || m > 59 || sec > 59 || days > kMaxDays) return std::nullopt;
  int64_t t = h * kTicksPerHour + m * kTicksPerMinute + sec * kTicksPerSecond + frac;
  // Eight digits of days reach past the largest span; such a text is refused, not wrapped.
  if (__builtin_add_overflow(days * kTicksPerDay, t, &t)) return std::nullopt;
  return TimeSpan(neg ? -t : t);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int64_t subTicks, int offsetMinutes) {
  // The month must be checked here, before it indexes kDays below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59 || subTicks < 0 ||
      subTicks >= TimeSpan::kTicksPerSecond || offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60)
    return std::nullopt;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int dim = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > dim) return std::nullopt;
  int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  int64_t t = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
              minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond + subTicks;
  // The fields are already local, so the offset is stored without shifting the ticks.
  return FromLocalTicks(t, offsetMinutes);
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, int offsetMinutes) {
  int64_t utc = static_cast<int64_t>(std::llround(unixSeconds * TimeSpan::kTicksPerSecond)) +
                kDaysTo1970 * TimeSpan::kTicksPerDay;
  // Shifts UTC to local ticks; ToUnixSeconds subtracts the same offset.
  return FromLocalTicks(utc + offsetMinutes * TimeSpan::kTicksPerMinute, offsetMinutes);
}

double DateTime::ToUnixSeconds() const {
  int64_t utc =
      ticks_ - offsetMinutes_ * TimeSpan::kTicksPerMinute - kDaysTo1970 * TimeSpan::kTicksPerDay;
  return static_cast<double>(utc) / TimeSpan::kTicksPerSecond;
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(DaysIn(ticks_) - kDaysTo1970, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(DaysIn(ticks_) - kDaysTo1970, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(DaysIn(ticks_) - kDaysTo1970, y, m, d);
  return d;
}
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((DaysIn(ticks_) + 1) % 7);
}
int DateTime::DayOfYear() const {
  int y = Year();
  int64_t jan1 = DaysFromCivil(y, 1, 1) + kDaysTo1970;
  // Counts from one: 1 January gives 1.
  return static_cast<int>(DaysIn(ticks_) - jan1 + 1);
}
DateTime DateTime::Date() const {
  return FromLocalTicks(DaysIn(ticks_) * TimeSpan::kTicksPerDay, offsetMinutes_);
}

// Both sides are brought to UTC first, so 12:00+08:00 minus 04:00Z is zero.
TimeSpan DateTime::operator-(const DateTime& o) const {
  int64_t a = ticks_ - offsetMinutes_ * TimeSpan::kTicksPerMinute;
  int64_t b = o.ticks_ - o.offsetMinutes_ * TimeSpan::kTicksPerMinute;
  return TimeSpan(a - b);
}

std::string DateTime::ToIso8601() const {
  int y, m, d;
  CivilFromDays(DaysIn(ticks_) - kDaysTo1970, y, m, d);
  int64_t frac = ticks_ % TimeSpan::kTicksPerSecond;
  if (frac < 0) frac += TimeSpan::kTicksPerSecond;
  int off = offsetMinutes_;
  char sign = off < 0 ? '-' : '+';
  // The sign is printed apart, so both parts must be positive: -210 becomes "-03:30".
  if (off < 0) off = -off;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", y, m, d, Hour(),
                Minute(), Second(), static_cast<long long>(frac), sign, off / 60, off % 60);
  return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s) {
  int64_t y, mo, d, h = 0, mi = 0, sec = 0, frac = 0;
  if (!ReadInt(s, 4, y) || !ReadChar(s, '-') || !ReadInt(s, 2, mo) || !ReadChar(s, '-') ||
      !ReadInt(s, 2, d))
    return std::nullopt;
  // The time may be left out, giving midnight, but once a separator is read, hours and minutes are
  // required.
  if (ReadChar(s, 'T') || ReadChar(s, ' ')) {
    if (!ReadInt(s, 2, h) || !ReadChar(s, ':') || !ReadInt(s, 2, mi)) return std::nullopt;
    if (ReadChar(s, ':')) {
      if (!ReadInt(s, 2, sec)) return std::nullopt;
      if (ReadChar(s, '.') && !ReadFraction(s, frac)) return std::nullopt;
    }
  }
  int offset = 0;
  if (ReadChar(s, 'Z')) {
    offset = 0;
  } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    int sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
    int64_t oh, om = 0;
    if (!ReadInt(s, 2, oh)) return std::nullopt;
    // Offsets may be written "+08:00", "+0800" or "+08".
    if (ReadChar(s, ':')) {
      if (!ReadInt(s, 2, om)) return std::nullopt;
    } else if (!s.empty() && !ReadInt(s, 2, om)) {
      return std::nullopt;
    }
    // The sign covers the minutes too: "-03:30" is -(3 * 60 + 30) = -210.
    offset = sign * static_cast<int>(oh * 60 + om);
  }
  if (!s.empty()) return std::nullopt;
  return FromCivil(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                   static_cast<int>(h), static_cast<int>(mi), static_cast<int>(sec), frac, offset);
}

DateTime SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving time.
  int offset = static_cast<int>(local.tm_gmtoff / 60);
  int64_t utcTicks =
      (static_cast<int64_t>(ts.tv_sec) + kDaysTo1970 * 86400) * TimeSpan::kTicksPerSecond +
      ts.tv_nsec / 100;
  return DateTime::FromLocalTicks(utcTicks + offset * TimeSpan::kTicksPerMinute, offset);
}

FakeClock::FakeClock(DateTime start) : now_(start) {}

void FakeClock::OnFrame(double unscaledSeconds) {
  if (!followFrames_) return;
  // Adds the fraction left by earlier frames. At 1/60 s a frame is 166666.67 ticks: the first
  // moves the clock 166666, the second 166667.
  double ticks = unscaledSeconds * TimeSpan::kTicksPerSecond + carryTicks_;
  int64_t whole = static_cast<int64_t>(std::floor(ticks));
  carryTicks_ = ticks - static_cast<double>(whole);
  now_ = now_.Add(TimeSpan(whole));
}

}  // namespace eng
