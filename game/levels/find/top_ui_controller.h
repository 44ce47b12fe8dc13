#pragma once
// The target strip of a find level with the level timer and the magnifier prop: it builds one
// cell per hidden item, decides the win, runs the 90-second timer (none on level 1), and points
// at an unfound item when the player spends a hint prop (or watches an advert for one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/levels/find/level_item_data.h"
#include "game/levels/level_hint_reward.h"
#include "game/levels/level_timer.h"
#include "game/util/object_template.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class UiImage;
}  // namespace eng
class CountDown;
class FingerTouch;
class PinchZoom;
class TopScrapItem;

class TopUIController : public LevelHintReward {
 public:
  static inline eng::Ref<TopUIController> instance;

  static constexpr const char* kTimerName = "FindGame";
  static constexpr int kLevelSeconds = 90;
  static constexpr float kStartDelay = 1.5f;  // seconds from building to the timer
  static constexpr float kWinDelay = 1.2f;    // seconds from the last landing to the results
  static constexpr float kHintCooldown = 3.0f;
  static constexpr float kReminderDelay = 15.0f;
  static constexpr float kReminderShown = 5.0f;
  static constexpr float kStripHeight = 182.0f;

  std::vector<eng::Ref<TopScrapItem>> topScrapListObj;
  eng::Ref<eng::RectTransform> viewContent;
  eng::Ref<eng::ScrollRect> topScrollRect;
  ObjectTemplate taskItem;
  eng::Ref<FingerTouch> fingerTouch;
  eng::Ref<PinchZoom> pinchZoom;
  eng::Ref<eng::GameObject> hintAd;
  eng::Ref<eng::Text> propNum;
  eng::Ref<eng::Button> PropButton;
  eng::Ref<eng::RectTransform> TipsUseProp;
  eng::Vec2 itemSizeDelta{};
  float spacing = 0;
  bool IsGameFinish = false;
  eng::Ref<CountDown> countDown;
  eng::Ref<eng::UiImage> hintCD;
  float cd_time = 0;
  bool clickHint = false;
  bool finish = false;
  eng::Ref<eng::RectTransform> transferStation;
  // The scene's back control, and the label and holder of the level timer.
  eng::Ref<eng::Button> backButton;
  eng::Ref<eng::Text> timeText;
  eng::Ref<eng::GameObject> timerGroup;

  TopUIController() : LevelHintReward(RewardType::Prop_Find, timer_) {}

  void InitData(const std::vector<std::shared_ptr<LevelItemData>>& items);
  void StartGame();
  void Back();
  void UpadtaPropNum();
  // Scrolls the strip to the cell of `focusItem`, then runs `completeEvent`.
  void ChangeListViewIndex(const std::string& focusItem, std::function<void()> completeEvent);
  // The strip's scroll position that shows the cell at `index` whole from the left.
  float StripPositionOf(size_t index) const;
  void SuccessFindOne();
  void GameFinish();
  void MagnifyingGlass();
  void AdOnClick();
  void UpdataUsePropTips();
  void OpenProp();
  void CloseUseProp();
  void OpenGameimage();
  TopScrapItem* GetSomeObj(const std::string& name) const;

  // The entry interstitial has gone: a timer that waited for it starts now.
  void AdvertOver();
  // The level's package never came or cannot be played: no timer to show, no magnifier to use
  // and no reminder of it.
  void LevelUnavailable();

  // Whether the level's timer has run out (the loss has been handed to the results).
  bool timedOut() const { return timer_.timedOut(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void HintBought() override;

 private:
  void InitTopScrollListView(const std::vector<std::shared_ptr<LevelItemData>>& items);
  void TimeOut();
  void LockPicture(bool locked);
  static int PlayedLevel();

  void StartTimer();

  // Whether the prop reminder may still appear: the level is playable and not yet over.
  bool ReminderWanted() const;

  LevelTimer timer_{countDown, IsGameFinish};
  bool timerWaiting_ = false;
  bool unavailable_ = false;
};
