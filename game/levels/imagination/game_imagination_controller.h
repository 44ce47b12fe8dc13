#pragma once
// The head-up display of an imagination level: the caption, the strip of target cells that
// fill from the left as targets are found, the 90-second countdown, the hint (one video per
// level unlocks it, then it shows the level's hint picture and text as often as asked) and the
// results. The level is won the moment its last target is found: the countdown stops then and
// cannot run out afterwards; the results open once the last copy has landed in the strip.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/levels/level_hint_reward.h"
#include "game/levels/level_timer.h"
#include "game/util/object_template.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
struct Sprite;
}  // namespace eng
class CountDown;
class GameTipsPanel;
class TopScrapItem;

class GameImaginationController : public LevelHintReward {
 public:
  static inline eng::Ref<GameImaginationController> instance;
  static constexpr const char* kTimerName = "Imagination";
  static constexpr int kLevelSeconds = 90;
  static constexpr float kStartDelay = 1.5f;
  static constexpr float kFlySeconds = 2.0f;
  static constexpr float kWinDelay = 1.2f;

  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<CountDown> countDown;
  std::vector<eng::Ref<TopScrapItem>> topScrapListObj;
  eng::Ref<eng::Text> target_text;
  eng::Ref<eng::RectTransform> mask;
  eng::Ref<eng::RectTransform> viewContent;
  eng::Ref<eng::ScrollRect> topScrollRect;
  // The space the flying copy crosses (the display's root).
  eng::Ref<eng::RectTransform> flySpace;
  ObjectTemplate taskItem;
  eng::Ref<GameTipsPanel> tipsPanel;
  eng::Ref<eng::GameObject> hintAd;
  eng::Ref<eng::Button> PropButton;
  eng::Ref<eng::RectTransform> TipsUseProp;
  eng::Ref<eng::RectTransform> transferStation;
  bool IsGameFinish = false;
  bool usePorp = false;

  GameImaginationController() : LevelHintReward(RewardType::Prop_Imagination, timer_) {}

  void InitData(int count);
  void StartGame();
  void Back();
  void ChangeListViewIndex(eng::Vec3 position, std::shared_ptr<eng::Sprite> sprite,
                           const std::string& itemName);
  // Every target has been found: the level is won now.
  void AllFound();
  void SuccessFindOne();
  void GameFinish();
  void MagnifyingGlass();
  void AdOnClick();
  void UIAdaptation();
  void UpdataUsePropTips();
  void OpenProp();
  void CloseUseProp();
  void ScrapTransferStation(eng::Transform* target);

  bool timedOut() const { return timer_.timedOut(); }
  bool LevelOver() const { return timer_.over(); }
  int landedCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void HintBought() override;

 private:
  eng::Routine Fly(eng::Ref<eng::GameObject> copy, eng::Vec2 from, int cell,
                   std::shared_ptr<eng::Sprite> sprite, std::string des);
  void LayOutCells();
  void TimeOut();
  LevelTimer timer_{countDown, IsGameFinish};
  bool resultsShown_ = false;
};
