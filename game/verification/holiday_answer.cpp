/*
 * Reads the day-off flag and the weekday from the service's JSON, checking each value's type
 * before using it.
 */
#include "game/verification/holiday_answer.h"

#include <nlohmann/json.hpp>

std::optional<bool> ParseHolidayAnswer(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is not an object and so
  // returns nullopt below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  bool dayOff = false;
  auto holiday = j.find("holiday");
  if (holiday != j.end() && holiday->is_object()) {
    auto flag = holiday->find("holiday");
    dayOff = !(flag != holiday->end() && flag->is_boolean() && !flag->get<bool>());
  }
  bool friday = false;
  auto type = j.find("type");
  if (type != j.end() && type->is_object()) {
    auto week = type->find("week");
    friday = week != type->end() && week->is_number_integer() && week->get<int64_t>() == 5;
  }
  return dayOff || friday;
}
