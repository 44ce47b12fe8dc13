#pragma once
// The game's clock for timers and the daily refresh: the device's local time, read from the
// application's injectable wall clock so tests can set the date.
#include <string>

#include "engine/core/datetime.h"

class GetNowTime {
 public:
  static eng::DateTime GetWebTime();
};
