// The devserver's own clock, which the time page and every date service answer from. It follows
// real time, optionally shifted: set puts it at a date-time (it runs on from there), advance
// moves it, real goes back to the machine's time. Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace devserver {

class ServerClock {
 public:
  // Seconds since 1970 (UTC) now, by this clock.
  double Now() const;
  void Set(double unixSeconds);
  void Advance(double seconds);
  void FollowRealTime();
  bool shifted() const;

  // "2026-03-01T09:00:00+08:00" or "...Z" (fraction allowed); nullopt without an offset.
  static std::optional<double> ParseIso(const std::string& text);
  // "90s", "30m", "2h", "1d", a leading "-" to go back; nullopt otherwise.
  static std::optional<double> ParseSpan(const std::string& text);
  // "Sun, 01 Mar 2026 01:00:00 GMT".
  static std::string HttpDate(double unixSeconds);
  // "2026-03-01T01:00:00Z".
  static std::string Iso(double unixSeconds);

 private:
  mutable std::mutex mutex_;
  double offset_ = 0;  // seconds added to the machine's time
};

}  // namespace devserver
