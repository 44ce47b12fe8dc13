/*
 * Keeps the adult flag, the verify time and the verify date in GamePrefs, and clears the time when
 * a new day begins in China time.
 */
#include "game/verification/addiction_data.h"

#include "game/base/game_platform.h"
#include "game/base/gmt_date.h"

// -1 means that no answer has been stored.
int AddictionData::GetAdult() {
  return GamePrefs().GetInt(kAdult, -1);
}

void AddictionData::SetAdult(int value) {
  GamePrefs().SetInt(kAdult, value);
}

int AddictionData::GetVerifyTime() {
  return GamePrefs().GetInt(kVerifyTime, 0);
}

void AddictionData::SetVerifyTime(int value) {
  GamePrefs().SetInt(kVerifyTime, value);
}

// Without a stored date it returns `now` but does not save it.
std::string AddictionData::GetVerifyDate(const eng::DateTime& now) {
  if (!GamePrefs().HasKey(kVerifyDate)) return now.ToIso8601();
  return GamePrefs().GetString(kVerifyDate);
}

void AddictionData::SaveVerifyDate(const std::string& text) {
  GamePrefs().SetString(kVerifyDate, text);
}

void AddictionData::RecordVerifiedAdult(const eng::DateTime& answeredAt) {
  SetAdult(1);
  SaveVerifyDate(gmt_date::ToChinaTime(answeredAt).ToIso8601());
}

void AddictionData::UpdateVerifyTime(const eng::DateTime& now) {
  if (!GamePrefs().HasKey(kVerifyDate)) return;  // nothing counted yet
  auto stored = eng::DateTime::ParseIso8601(GamePrefs().GetString(kVerifyDate));
  if (!stored) {
    SetVerifyTime(0);
    return;
  }
  eng::DateTime last = gmt_date::ToChinaTime(*stored).Date();
  eng::DateTime today = gmt_date::ToChinaTime(now).Date();
  // Compares midnights, not elapsed hours: from 23:59 to 00:01 is a new day. A clock set back to
  // an earlier day resets nothing.
  if (today.ticks() >= last.ticks() + eng::TimeSpan::kTicksPerDay) SetVerifyTime(0);
}
