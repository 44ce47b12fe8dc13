#pragma once
// Date-time texts of web answers, and China Standard Time: the permitted play hour and a
// player's age are reckoned in UTC+8 whatever the device's own zone is set to.
#include <optional>
#include <string_view>

#include "engine/core/datetime.h"

namespace gmt_date {

constexpr int kChinaOffsetMinutes = 8 * 60;

// The same instant seen in UTC+8.
eng::DateTime ToChinaTime(const eng::DateTime& t);

// An HTTP date: "Thu, 24 Dec 2026 12:03:25 GMT" (RFC 1123), the same with a numeric zone
// ("+0000", "+08:00"), or else an ISO 8601 date-time with its offset. The weekday must match the
// date. The result is in UTC+8; nullopt for anything else.
std::optional<eng::DateTime> ParseHttpDate(std::string_view text);

}  // namespace gmt_date
