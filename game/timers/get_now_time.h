#pragma once
// The game's clock for timers and the daily refresh: the device's local time, read from the
// application's injectable wall clock so tests can set the date.
#include <string>

#include "engine/core/datetime.h"

class GetNowTime {
 public:
  static eng::DateTime GetWebTime();
  // An HTTP Date header as China Standard Time; the minimum date-time (hour 0, outside every
  // play window) when it cannot be read, with "时间转换错误..." logged.
  static eng::DateTime FormattingGMT(const std::string& text);
};
