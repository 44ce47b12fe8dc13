/*
 * Runs a story level as a chain of questions. Start checks the authored data and builds the items,
 * NewPuzzle opens a question, FindTargetItem counts finds, and ShowAnswer leads back to NewPuzzle
 * until the list runs out. The flag acceptsTaps is the gate between these steps: a new question
 * opens it, and a completed one closes it.
 */
#include "game/levels/imagination/story_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/levels/imagination/game_item.h"

std::string StoryGameLevel::Check() const {
  std::string why = CheckGameItemList(itemList);
  if (!why.empty()) return why;
  for (size_t q = 0; q < puzzleList.size(); ++q) {
    // Questions are numbered from 1, as answerIndex is. If the first needs 3 answers and only two
    // targets carry index 1, the result is "question 1 needs 3 answers but has 2 targets".
    const int number = static_cast<int>(q) + 1;
    const int targets = static_cast<int>(
        std::count_if(itemList.begin(), itemList.end(), [&](const GameItemData& d) {
          return !d.IsTips() && d.isTargetItem && d.answerIndex == number;
        }));
    if (puzzleList[q].answerNum < 1)
      return "question " + std::to_string(number) + " needs no answer";
    // More targets than answers is allowed, since the question closes as soon as the count is
    // reached.
    if (targets < puzzleList[q].answerNum)
      return "question " + std::to_string(number) + " needs " +
             std::to_string(puzzleList[q].answerNum) + " answers but has " +
             std::to_string(targets) + " targets";
  }
  return {};
}

void StoryGame::Start() {
  error_ = gameLevel.Check();
  if (!error_.empty()) {
    eng::LogError("剧情关卡无法完成: " + error_);
    // A refused level builds no items and takes no taps; the reason stays readable through
    // error().
    acceptsTaps = false;
    return;
  }
  gameItems = gameLevel.itemList;
  InitGame();
}

std::shared_ptr<eng::Sprite> StoryGame::GetSprite(const std::string& name) {
  // The level's own pictures win over the base lookup when both know a name.
  auto it = gameLevel.pictures.find(name);
  return it != gameLevel.pictures.end() ? it->second : BaseGame::GetSprite(name);
}

void StoryGame::InitGame() {
  BaseGame::InitGame();
  // Has to follow the base set-up, because NewPuzzle picks its targets out of the built items.
  NewPuzzle();
}

const Puzzle* StoryGame::Current() const {
  // curPuzzle counts from 1, so question 1 is element 0. Any number outside the list gives null.
  if (curPuzzle < 1 || curPuzzle > static_cast<int>(gameLevel.puzzleList.size())) return nullptr;
  return &gameLevel.puzzleList[static_cast<size_t>(curPuzzle - 1)];
}

void StoryGame::ShowRate() {
  if (eng::Text* rate = puzzleRate.get())
    if (const Puzzle* p = Current())
      rate->SetText(std::to_string(curPuzzleAnswer) + "/" + std::to_string(p->answerNum));
}

void StoryGame::NewPuzzle() {
  // Tested before the increment, so after the last question curPuzzle stays on a valid number.
  if (curPuzzle >= static_cast<int>(gameLevel.puzzleList.size())) {
    eng::LogInfo("剧情结束");
    finished_ = true;
    acceptsTaps = false;
    return;
  }
  ++curPuzzle;
  const Puzzle& p = *Current();
  if (eng::Text* question = levelPuzzle.get()) question->SetText(p.puzzleStr);
  curPuzzleAnswer = 0;
  ShowRate();
  if (eng::Text* answer = levelAnswer.get()) answer->gameObject()->SetActive(false);
  curPuzzleTargetItemList.clear();
  for (const auto& ref : itemList)
    if (GameItem* it = ref.get())
      if (it->IsTargetItem() && it->AnswerIndex() == curPuzzle)
        curPuzzleTargetItemList.push_back(ref);
  acceptsTaps = true;
}

void StoryGame::FindTargetItem() {
  GameItem* found = item.get();
  const Puzzle* p = Current();
  if (!found || !p) return;
  eng::LogInfo("找到目标：" + found->ItemName());
  found->FindItem();
  // Removes the found item and also references whose item no longer exists.
  std::erase_if(curPuzzleTargetItemList,
                [&](const eng::Ref<GameItem>& t) { return !t || t.get() == found; });
  if (curPuzzleAnswer < p->answerNum) ++curPuzzleAnswer;
  ShowRate();
  if (curPuzzleAnswer < p->answerNum) return;
  // Between the last answer and the next question nothing more is taken.
  acceptsTaps = false;
  // The answer appears after 1 second and the next question 1.5 seconds later, so taps are refused
  // for about 2.5 seconds.
  Invoke("ShowAnswer", kAnswerDelay, [this] { ShowAnswer(); });
}

void StoryGame::ShowAnswer() {
  if (const Puzzle* p = Current())
    if (eng::Text* answer = levelAnswer.get()) {
      answer->SetText(p->answerStr);
      answer->gameObject()->SetActive(true);
    }
  Invoke("NewPuzzle", kNextDelay, [this] { NewPuzzle(); });
}
