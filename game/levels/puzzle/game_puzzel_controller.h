#pragma once
// Play of a puzzle level: builds the pieces from the layout, hands the loose ones out in a
// shuffled order through the supply button, runs the 150-second countdown, decides the win and
// the stars, and shows the finished picture as a hint once the player has watched a video for
// it. The countdown stands still while that video plays, and nothing moves once the level is over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/levels/level_hint_reward.h"
#include "game/levels/level_timer.h"
#include "game/levels/puzzle/puzzle_item_data.h"
#include "game/util/object_template.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
}  // namespace eng
class CountDown;
class GameTipsPanel;
class LoadPuzzleLevelData;
class PuzzleItem;

class GamePuzzelController : public LevelHintReward {
 public:
  static inline eng::Ref<GamePuzzelController> Instance;
  static constexpr const char* kTimerName = "GamePuzzelController";
  static constexpr int kLevelSeconds = 150;
  static constexpr float kStartDelay = 1.5f;
  static constexpr float kWinDelay = 1.2f;
  // The finished picture's photo waits for the last piece to land (its move and turn).
  static constexpr float kWinPhotoDelay = 0.55f;
  static constexpr float kReminderDelay = 15.0f;
  static constexpr float kReminderShown = 5.0f;

  ObjectTemplate pieceTemplate, overlayTemplate;
  eng::Ref<eng::RectTransform> puzzleParent;
  eng::Ref<LoadPuzzleLevelData> loadPuzzleLevel;
  eng::Ref<GameTipsPanel> tipsPanel;
  eng::Ref<eng::Button> tipsButton;
  eng::Ref<eng::GameObject> adIcon;
  eng::Ref<eng::RectTransform> TipsUseProp;
  eng::Ref<CountDown> countDown;
  std::vector<eng::Ref<eng::RectTransform>> adaptaTransArray;
  eng::Ref<eng::RectTransform> hint_rect, exit_rect, CenterBG_rect, CenterBGOutline_rect;

  PuzzleLayout centerList;
  std::vector<eng::Ref<PuzzleItem>> centerObjectList;
  int centerIndex = -1;
  bool Isinitialized = false;
  bool usePorp = false;
  bool IsGameFinish = false;
  eng::Ref<eng::GameObject> SpecialMask;
  // Draws j for the shuffle from 0..bound; the default is the engine's random source. Tests
  // replace it to pin an order.
  std::function<int(int bound)> shuffleDraw;

  GamePuzzelController() : LevelHintReward(RewardType::Prop_Storage, timer_) {}

  void Init();
  void InitLevel();
  void MagnifyingGlass();
  PuzzleItem* GetEcptomaItem();
  void JudgeGameProgressOrLevel();
  void ShowWinPanel();
  void UpdataUsePropTips();
  void OpenProp();
  void CloseUseProp();
  void OnExitButton();
  void Back();
  bool CurrentProgressFinish() const;
  int GetAllPuzzleCount() const;
  int GetPuzzleSuccessCount() const;
  int JudgeGameStarrLevel();
  PuzzleItem* GetTargetObject(const std::string& name) const;
  void InitUIInfo();
  void GameBannerAdaptation();

  // The star rule on its own: `placed` of `counted` pieces.
  static int StarsFor(int placed, int counted);
  // Won or timed out: no more drags, snaps, hints or reminders.
  bool LevelOver() const { return timer_.over(); }
  bool timedOut() const { return timer_.timedOut(); }
  // Every piece made for the level, in the order they were made (the file's, backwards).
  const std::vector<eng::Ref<PuzzleItem>>& Pieces() const { return pieces_; }

 protected:
  void Awake() override;
  void Start() override;
  void HintBought() override;

 private:
  eng::Routine StartGame();
  void TimeOut();
  void Shuffle();
  int CurrentLevel() const;

  std::vector<eng::Ref<PuzzleItem>> pieces_;
  LevelTimer timer_{countDown, IsGameFinish};
};
