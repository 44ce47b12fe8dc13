/*
 * Keeps a clock as an offset in seconds from the machine's time, so it goes on ticking after it
 * has been set. Setting, advancing and resetting change only that offset, and reading adds it to
 * the real time, all under one mutex. The parsers and formatters touch no clock state: they turn
 * text into seconds, with nullopt for input they refuse, and seconds into UTC text.
 */
#include "server_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace devserver {

namespace {

double RealNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::tm Utc(double unixSeconds) {
  // floor, because a plain cast rounds towards zero: -0.5 must fall in the last second of 1969,
  // not the first of 1970.
  std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

}  // namespace

double ServerClock::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return RealNow() + offset_;
}

void ServerClock::Set(double unixSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = unixSeconds - RealNow();
}

void ServerClock::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ += seconds;
}

void ServerClock::FollowRealTime() {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = 0;
}

bool ServerClock::shifted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return offset_ != 0;
}

std::optional<double> ServerClock::ParseIso(const std::string& text) {
  int y, mo, d, h, mi, n = 0;
  double s;
  // %n stores where the zone begins and is not counted among the 6 fields.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &s, &n) != 6)
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s < 0 || s >= 60)
    return std::nullopt;
  std::string zone = text.substr(static_cast<size_t>(n));
  int offsetMinutes = 0;
  if (zone == "Z") {
    offsetMinutes = 0;
  } else {
    int oh, om, used = 0;
    char sign;
    // The length check refuses anything after the offset, as in "+08:00x".
    if (std::sscanf(zone.c_str(), "%c%2d:%2d%n", &sign, &oh, &om, &used) != 3 ||
        static_cast<size_t>(used) != zone.size() || (sign != '+' && sign != '-') || oh > 14 ||
        om > 59)
      return std::nullopt;
    // "+08:00" gives 480 minutes, subtracted at the end: 09:00 there is 01:00 UTC.
    offsetMinutes = (sign == '-' ? -1 : 1) * (oh * 60 + om);
  }
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  double whole = std::floor(s);
  tm.tm_sec = static_cast<int>(whole);
  std::time_t t = timegm(&tm);
  // timegm normalises `tm` in place, so a changed day means the date does not exist.
  if (tm.tm_mday != d) return std::nullopt;  // 31 February and the like roll over
  return static_cast<double>(t) + (s - whole) - offsetMinutes * 60.0;
}

std::optional<double> ServerClock::ParseSpan(const std::string& text) {
  if (text.size() < 2) return std::nullopt;
  char unit = text.back();
  // "90s" gives 90 and "2h" gives 7200; an unknown unit gets scale 0 and is refused.
  double scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
  if (scale == 0) return std::nullopt;
  std::string number = text.substr(0, text.size() - 1);
  char* end = nullptr;
  double v = std::strtod(number.c_str(), &end);
  // Refuses a missing number, trailing characters, and the "inf" and "nan" that strtod accepts.
  if (!end || *end || end == number.c_str() || !std::isfinite(v)) return std::nullopt;
  return v * scale;
}

std::string ServerClock::HttpDate(double unixSeconds) {
  std::tm tm = Utc(unixSeconds);
  // HTTP dates need English names, while strftime would follow the locale.
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday],
                tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string ServerClock::Iso(double unixSeconds) {
  std::tm tm = Utc(unixSeconds);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace devserver
