#pragma once
// A story level as authored data: its items (in the level-file format), the pictures they show
// and the questions asked one after another, each answered by finding `answerNum` items whose
// answerIndex is the question's number (1 for the first).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/imagination/game_item_data.h"

namespace eng {
struct Sprite;
}

struct Puzzle {
  std::string puzzleStr;  // the question
  int answerNum = 0;      // how many items answer it
  std::string answerStr;  // shown once they are all found
};

struct GameLevel {
  std::string levelName;
  std::vector<GameItemData> itemList;
  std::map<std::string, std::shared_ptr<eng::Sprite>> pictures;
};

struct StoryGameLevel : GameLevel {
  std::vector<Puzzle> puzzleList;

  // Why the level cannot be played to its end (empty when it can): the items' own checks, and
  // every question needing at least one answer and having at least as many targets as answers.
  std::string Check() const;
};
