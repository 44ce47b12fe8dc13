#pragma once
// The minors' permitted window: on a permitted day, from 20:00 until 21:00 China Standard Time.
#include <optional>

#include "engine/core/datetime.h"

namespace play_window {

constexpr int kOpenHour = 20;

bool IsAllowedTimePeriod(const eng::DateTime& t);
// Whole minutes left until the window closes (rounded up), nullopt outside it.
std::optional<int> MinutesLeft(const eng::DateTime& t);

}  // namespace play_window
