#pragma once
// The holiday service's answer for one date: {"type": {"week": 1..7, ...}, "holiday": null or
// {"holiday": true|false, ...}}. A permitted day is one the service marks as a day off
// ("holiday" an object whose own "holiday" is not false; a make-up workday carries false) or a
// Friday (week 5). A missing or odd "type" is no Friday; an answer that is not a JSON object is
// unreadable (nullopt) and changes nothing.
#include <optional>
#include <string_view>

std::optional<bool> ParseHolidayAnswer(std::string_view text);
