/*
 * Keeps puzzle progress as integers in the preference store: each setter builds its key and goes
 * through Write, and the matching getter reads the same key with a fallback for a value not stored
 * yet.
 */
#include "game/levels/puzzle/puzzle_save_data.h"

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "game/base/game_platform.h"

namespace {

void Write(const std::string& key, int value) {
  eng::PreferenceStore& prefs = GamePrefs();
  prefs.SetInt(key, value);
  prefs.Save();
}

}  // namespace

void PuzzleSaveData::SaveSuccessPuzzleData(int levelID, const std::string& itemName) {
  Write(PieceKey(levelID, itemName), 1);
}

bool PuzzleSaveData::GetSuccessPuzzleData(int levelID, const std::string& itemName) {
  // Only a stored 1 counts as placed; an absent key falls back to 0 and gives false.
  return GamePrefs().GetInt(PieceKey(levelID, itemName), 0) == 1;
}

void PuzzleSaveData::SaveStarNum(int levelID, int starNum) {
  Write(StarKey(levelID), starNum);
}

int PuzzleSaveData::GetStarNum(int levelID) {
  return GamePrefs().GetInt(StarKey(levelID), 0);
}

void PuzzleSaveData::SetProgress(int gameProgress, int currentLevel) {
  Write(ProgressKey(currentLevel), gameProgress);
}

int PuzzleSaveData::GetProgress(int currentLevel) {
  eng::LogInfo("PuzzleSaveData GetProgress -- ");
  // The fallback is 1 here, so an unsaved level looks the same as one saved with 1.
  return GamePrefs().GetInt(ProgressKey(currentLevel), 1);
}

void PuzzleSaveData::SetHintNum(int hintNum) {
  Write(kHintKey, hintNum);
}

int PuzzleSaveData::GetHintNum() {
  return GamePrefs().GetInt(kHintKey, 2);
}
