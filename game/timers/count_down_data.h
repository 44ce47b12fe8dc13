#pragma once
// The stored form of a countdown, kept in the preference store under the countdown's name as JSON:
//   {"name": "...", "timeSpan": "00:04:59", "endTime": "2024-05-01T20:15:00.0000000+08:00"}
// A play-time countdown keeps its remaining time in timeSpan; a wall-clock one its end time.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/datetime.h"

class CountDownData {
 public:
  void SetCountDownData(std::string name);
  // Name, and an end `span` from now.
  void SetCountDownData(std::string name, eng::TimeSpan span);
  void SaveCountDownData() const;
  eng::TimeSpan GetResidueTime() const;  // negative once the end has passed
  eng::TimeSpan GetTimeSpan() const { return timeSpan; }

  std::string ToJson() const;
  // nullopt for text that is not a countdown record.
  static std::optional<CountDownData> FromJson(std::string_view text);
  // The record stored under `key`; none when absent, empty, or unreadable (which is logged: a
  // damaged record must not stop the timer that owns it from starting afresh).
  static std::optional<CountDownData> Load(const std::string& key);

  std::string name;
  eng::TimeSpan timeSpan;
  eng::DateTime endTime;  // the minimum date until set
};
