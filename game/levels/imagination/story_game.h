#pragma once
// A story level: questions asked one after another, each answered by finding the items that
// answer it. Only the current question's items can be found; when all of its answers are in,
// the answer text shows for a moment and the next question follows, until the story ends
// ("剧情结束"). Built at once from its own authored level (no download); a level that could never
// be finished is refused before anything is built.
#include <string>

#include "engine/core/object.h"
#include "game/levels/imagination/base_game.h"
#include "game/levels/imagination/story_game_level.h"

namespace eng {
class Text;
}

class StoryGame : public BaseGame {
 public:
  static constexpr float kAnswerDelay = 1.0f;
  static constexpr float kNextDelay = 1.5f;

  eng::Ref<eng::Text> levelPuzzle, puzzleRate, levelAnswer;
  StoryGameLevel gameLevel;
  int curPuzzleAnswer = 0;

  void InitGame() override;
  void NewPuzzle();
  void FindTargetItem() override;
  void ShowAnswer();
  std::shared_ptr<eng::Sprite> GetSprite(const std::string& name) override;

  bool finished() const { return finished_; }
  // Why the level was refused; empty when it was built.
  const std::string& error() const { return error_; }

 protected:
  void Start() override;

 private:
  const Puzzle* Current() const;
  void ShowRate();
  bool finished_ = false;
  std::string error_;
};
