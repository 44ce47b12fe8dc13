/*
 * Shifts the given time to China time, compares its hour with kOpenHour and turns what is left of
 * that hour into minutes.
 */
#include "game/verification/play_window.h"

#include "game/base/gmt_date.h"

namespace play_window {

bool IsAllowedTimePeriod(const eng::DateTime& t) {
  return gmt_date::ToChinaTime(t).Hour() == kOpenHour;
}

std::optional<int> MinutesLeft(const eng::DateTime& t) {
  if (!IsAllowedTimePeriod(t)) return std::nullopt;
  eng::DateTime china = gmt_date::ToChinaTime(t);
  int64_t intoHour = china.ticks() % eng::TimeSpan::kTicksPerHour;
  int64_t left = eng::TimeSpan::kTicksPerHour - intoHour;
  // Adding one tick less than a minute before dividing rounds up: at 20:59:30 the result is 1, at
  // exactly 20:00:00 it is 60.
  return int((left + eng::TimeSpan::kTicksPerMinute - 1) / eng::TimeSpan::kTicksPerMinute);
}

}  // namespace play_window
