#pragma once
// Puzzle progress in the preference store (plain values; every write is saved at once):
//   "Level<id>_<piece>"  1 once that piece was placed        (default 0)
//   "Level<id>_StarNum"  stars earned                         (default 0)
//   "GameProgress_<lv>"  a progress number                    (default 1)
//   "puzzleHints"        hints left                           (default 2)
#include <string>

class PuzzleSaveData {
 public:
  static void SaveSuccessPuzzleData(int levelID, const std::string& itemName);
  static bool GetSuccessPuzzleData(int levelID, const std::string& itemName);
  static void SaveStarNum(int levelID, int starNum);
  static int GetStarNum(int levelID);
  static void SetProgress(int gameProgress, int currentLevel);
  static int GetProgress(int currentLevel);
  static void SetHintNum(int hintNum);
  static int GetHintNum();

  static std::string PieceKey(int levelID, const std::string& itemName) {
    return "Level" + std::to_string(levelID) + "_" + itemName;
  }
  static std::string StarKey(int levelID) { return "Level" + std::to_string(levelID) + "_StarNum"; }
  static std::string ProgressKey(int level) { return "GameProgress_" + std::to_string(level); }
  static constexpr const char* kHintKey = "puzzleHints";
};
