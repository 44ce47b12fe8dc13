// HTTP date texts: whatever is accepted is a real instant in China Standard Time whose RFC 1123
// form (in GMT) reads back to the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/base/gmt_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto t = gmt_date::ParseHttpDate(text);
  if (!t) return 0;
  if (t->offsetMinutes() != gmt_date::kChinaOffsetMinutes) std::abort();
  auto utc = eng::DateTime::FromLocalTicks(
      t->ticks() - int64_t(t->offsetMinutes()) * eng::TimeSpan::kTicksPerMinute, 0);
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char again[64];
  std::snprintf(again, sizeof again, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.DayOfWeek()],
                utc.Day(), months[utc.Month() - 1], utc.Year(), utc.Hour(), utc.Minute(),
                utc.Second());
  auto back = gmt_date::ParseHttpDate(again);
  // Sub-second parts come only from ISO input; whole seconds must agree.
  if (utc.Year() >= 1000 && utc.Year() <= 9999 &&
      (!back || (*back - *t).ticks() / eng::TimeSpan::kTicksPerSecond != 0))
    std::abort();
  return 0;
}
