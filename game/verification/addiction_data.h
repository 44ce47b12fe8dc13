#pragma once
// The real-name gate's stored record, in the preference store:
//   "Adult"      -1 not verified, 0 minor, 1 adult (the game writes only 1; a stored 0 is
//                honoured as a minor),
//   "verifyTime" failed verification answers counted since the last reset,
//   "verifyDate" when the last counted answer came, as ISO 8601 text (by the device's clock,
//                which the counter's daily reset is also read by; the age and the minors' hour
//                never are).
#include <optional>
#include <string>

#include "engine/core/datetime.h"

class AddictionData {
 public:
  static constexpr const char* kAdult = "Adult";
  static constexpr const char* kVerifyTime = "verifyTime";
  static constexpr const char* kVerifyDate = "verifyDate";

  static int GetAdult();
  static void SetAdult(int value);
  static int GetVerifyTime();
  static void SetVerifyTime(int value);
  // The stored text, or `now` as text when nothing is stored.
  static std::string GetVerifyDate(const eng::DateTime& now);
  static void SaveVerifyDate(const std::string& text);

  // What a player who passed the form as an adult has stored, and nothing else: the gate
  // writes it on a passing answer and the seed tool writes it for a returning player.
  static void RecordVerifiedAdult(const eng::DateTime& answeredAt);

  // Clears the failure counter when `today` is at least one calendar day after the stored
  // date (both in China Standard Time), or when the stored date cannot be read.
  static void UpdateVerifyTime(const eng::DateTime& now);
};
