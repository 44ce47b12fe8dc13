/*
 * Runs the target strip, the hint prop and the clock of one level. InitData builds a cell per item
 * and schedules StartGame, which starts the timer at once, waits for AdvertOver, or leaves level 1
 * untimed. SuccessFindOne ends the level as a win once no cell is still locked, while TimeOut ends
 * it as a loss; IsGameFinish and unavailable_ are the flags that shut the hint off. A press on the
 * magnifier goes through MagnifyingGlass, which walks the cells in strip order, so that order must
 * match the pieces in the picture.
 */
#include "game/levels/find/top_ui_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/datetime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/ya_single_mono.h"
#include "game/daily/task_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/finger_touch.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/pinch_zoom.h"
#include "game/levels/find/scrap_item.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/player/game_data_manager.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/ui/sa_util.h"

// Gives 0 when there is no player store, so the level is then treated as a timed one, not as level
// 1.
int TopUIController::PlayedLevel() {
  GameDataManager* store = GameDataManager::Instance.get();
  return store ? store->currentLookLevel : 0;
}

void TopUIController::Awake() {
  ClaimFirst(instance, this);
}

void TopUIController::Start() {
  // A photo taken before this level is not this level's: its results must not save it.
  if (Capture* capture = Capture::Instance.get()) capture->ClearPhoto();
  if (eng::Button* b = PropButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TopUIController::MagnifyingGlass));
  if (eng::Button* b = backButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TopUIController::Back));
  if (eng::UiImage* cd = hintCD.get()) cd->SetFillAmount(0);
  if (eng::RectTransform* tips = TipsUseProp.get()) tips->gameObject()->SetActive(false);
  if (eng::Text* t = timeText.get())
    t->SetText(CountDown::FormatTime(eng::TimeSpan::FromSeconds(kLevelSeconds)));
  UpadtaPropNum();
}

void TopUIController::Update() {
  // The cooldown overlay empties as cd_time grows: after 0.75 of the 3 seconds it is filled to 1 -
  // 0.75 / 3 = 0.75. The flag is cleared before the fill is set, so the frame that ends the
  // cooldown already draws 0.
  if (clickHint) {
    cd_time += eng::Time::deltaTime();
    if (cd_time >= kHintCooldown) {
      cd_time = 0;
      clickHint = false;
    }
    if (eng::UiImage* cd = hintCD.get())
      cd->SetFillAmount(clickHint ? 1 - cd_time / kHintCooldown : 0);
  }
  // The timer's label follows the countdown and is hidden while the countdown is paused.
  if (CountDown* c = countDown.get())
    if (eng::Text* t = timeText.get())
      if (!c->countDownName.empty()) {
        // Reached only when the countdown carries a name; until then the label keeps the full time
        // that Start wrote.
        t->gameObject()->SetActive(c->isOpen);
        t->SetText(c->shownText());
      }
}

void TopUIController::InitData(const std::vector<std::shared_ptr<LevelItemData>>& items) {
  InitTopScrollListView(items);
}

// Cells are added in the order of `items`, and MagnifyingGlass turns a cell's index into a child
// index of the piece container, so sorting or filtering here would make hints point at the wrong
// piece.
void TopUIController::InitTopScrollListView(
    const std::vector<std::shared_ptr<LevelItemData>>& items) {
  LoadLevelData* loader = LoadLevelData::instance.get();
  eng::RectTransform* content = viewContent.get();
  topScrapListObj.clear();
  for (const auto& item : items) {
    eng::GameObject* go = (taskItem && content) ? taskItem.build(content) : nullptr;
    TopScrapItem* cell = go ? go->GetComponent<TopScrapItem>() : nullptr;
    if (!cell) continue;
    go->SetName(item->Name);
    cell->InitItem(loader ? loader->LoadPiecePicture(item->Name) : nullptr, item->Name);
    topScrapListObj.emplace_back(cell);
  }
  // The first cell stands for all of them: its width feeds both the content width below and
  // StripPositionOf.
  if (!topScrapListObj.empty())
    if (eng::RectTransform* first = eng::RectOf(topScrapListObj.front().get()))
      itemSizeDelta = first->sizeDelta();
  if (content) {
    if (auto* row = content->GetComponent<eng::HorizontalLayoutGroup>()) spacing = row->spacing;
    float n = static_cast<float>(topScrapListObj.size());
    // One gap before each cell and one after the last. With a spacing of 10, cells 100 wide and 12
    // of them, this is 10 + 110 * 12 = 1330.
    float width = spacing + (spacing + itemSizeDelta.x) * n;
    // Room after the last cell so that the strip's far end, too, starts at a cell's gap: no
    // cell is ever shown cut at the left edge.
    const float pitch = spacing + itemSizeDelta.x;
    if (eng::ScrollRect* strip = topScrollRect.get())
      if (eng::RectTransform* view = strip->viewport()) {
        // Rounds the scrollable distance up to whole cells. In a view 700 wide the 1330 leave 630
        // to travel, which is 5.7 pitches of 110; six pitches are 660, so the content grows by 30
        // to 1360.
        const float travel = width - view->rect().width;
        if (travel > 0 && pitch > 0) width += std::ceil(travel / pitch) * pitch - travel;
      }
    content->SetSizeDelta({width, kStripHeight});
  }
  Invoke("StartGame", kStartDelay, [this] { StartGame(); });
}

void TopUIController::StartGame() {
  if (TutorialManager* tutorial = TutorialManager::Instance.get())
    tutorial->TriggerTutorial(TriggerTutorialType::EnterFindGameScene);
  if (PlayedLevel() == 1) {
    // Level 1 is the tutorial level: no time limit.
    if (eng::GameObject* g = timerGroup.get()) g->SetActive(false);
    // Leaves before timerWaiting_ can be set, so a later AdvertOver does not start a clock on this
    // level either.
    return;
  }
  // The entry interstitial is still up: the clock starts when it goes.
  if (LoadLevelData* loader = LoadLevelData::instance.get())
    if (loader->interstitialShowing()) {
      timerWaiting_ = true;
      return;
    }
  StartTimer();
}

// Acts only if StartGame found the interstitial showing. If the advert goes earlier, this does
// nothing and StartGame starts the clock itself; clearing the flag keeps a repeated call from
// starting it again.
void TopUIController::AdvertOver() {
  if (!timerWaiting_) return;
  timerWaiting_ = false;
  StartTimer();
}

void TopUIController::StartTimer() {
  timer_.Start(this, kTimerName, kLevelSeconds, [this] { TimeOut(); });
}

void TopUIController::TimeOut() {
  // Also cancels a reminder still pending, which could otherwise pop up over the results.
  CloseUseProp();
  if (FinishPanel* panel = FinishPanel::InScene()) panel->LevelFial(LevelType::Look);
}

void TopUIController::Back() {
  if (PanelManager* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive({}, true);
}

// The advert badge and the count exclude each other: with 0 props, or no store, the badge shows
// and the number is hidden.
void TopUIController::UpadtaPropNum() {
  GameDataManager* store = GameDataManager::Instance.get();
  int props = store ? store->GetTipsProp() : 0;
  if (eng::GameObject* ad = hintAd.get()) ad->SetActive(props <= 0);
  if (eng::Text* num = propNum.get()) {
    num->gameObject()->SetActive(props > 0);
    num->SetText(std::to_string(props));
  }
}

TopScrapItem* TopUIController::GetSomeObj(const std::string& name) const {
  for (const auto& cell : topScrapListObj)
    if (cell && cell->itemName == name) return cell.get();
  return nullptr;
}

// `completeEvent` runs before this returns, and it runs even if no cell has that name or there is
// no strip, so a caller can hang its next step on it. With duplicate names the first cell is
// taken.
void TopUIController::ChangeListViewIndex(const std::string& focusItem,
                                          std::function<void()> completeEvent) {
  const size_t n = topScrapListObj.size();
  for (size_t i = 0; i < n; ++i) {
    if (!topScrapListObj[i] || topScrapListObj[i]->itemName != focusItem) continue;
    if (eng::ScrollRect* strip = topScrollRect.get())
      strip->SetHorizontalNormalizedPosition(StripPositionOf(i));
    break;
  }
  if (completeEvent) completeEvent();
}

float TopUIController::StripPositionOf(size_t index) const {
  // The cell at the strip's left edge, with its gap, or the strip's far end, which starts at a
  // gap too (see the content's width). A share of the cell count would stop between cells and
  // cut the one at the left edge.
  eng::ScrollRect* strip = topScrollRect.get();
  eng::RectTransform* content = viewContent.get();
  eng::RectTransform* view = strip ? strip->viewport() : nullptr;
  if (!content || !view) return 0;
  const float travel = content->rect().width - view->rect().width;
  // The whole strip fits in the view: there is nothing to scroll, and the division below would be
  // by zero or a negative distance.
  if (travel <= 0) return 0;
  // With a pitch of 110 and 660 to travel, index 3 gives 330 / 660 = 0.5, while index 9 gives 1.5
  // and is clamped to 1, the far end.
  const float offset = static_cast<float>(index) * (spacing + itemSizeDelta.x);
  return std::clamp(offset / travel, 0.0f, 1.0f);
}

void TopUIController::SuccessFindOne() {
  if (IsGameFinish) return;
  for (const auto& cell : topScrapListObj)
    if (cell && !cell->Unlock) return;
  // Set before the delayed GameFinish is scheduled, so another call during the delay returns at
  // the top and cannot report a second win.
  IsGameFinish = true;
  // The clock is paused here because GameFinish reads CostTime only after the win delay.
  timer_.Pause();
  CloseUseProp();
  Invoke("GameFinish", kWinDelay, [this] { GameFinish(); });
  // The photo the results offer to save: the finished picture, as the last item has landed.
  if (Capture* capture = Capture::Instance.get())
    if (GameViewController* view = GameViewController::Instance.get())
      capture->StartCaptureScreenshot(view->pictureArea.get());
}

void TopUIController::GameFinish() {
  if (FinishPanel* panel = FinishPanel::InScene())
    panel->LevelWin(LevelType::Look, static_cast<float>(timer_.CostTime()));
  if (TaskManager* tasks = TaskManager::Instance.get())
    tasks->TriggerTask(TaskManager::Level_Find, 1);
}

// Both gesture components get Isopen = true to lock the picture and false to free it, the reverse
// of what the name suggests.
void TopUIController::LockPicture(bool locked) {
  if (FingerTouch* f = fingerTouch.get()) f->Isopen = locked;
  if (PinchZoom* p = pinchZoom.get()) p->Isopen = locked;
}

void TopUIController::OpenGameimage() {
  LockPicture(false);
}

// Spends a prop to point at the first cell that is neither found nor pointed at before. clickHint
// blocks further presses until Update ends the cooldown, and `finish` blocks them for good.
void TopUIController::MagnifyingGlass() {
  if (clickHint || finish || IsGameFinish || unavailable_) return;
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  // Without props the press leads to the advert instead; the cooldown starts here too, so quick
  // taps do not ask for several videos.
  if (store->GetTipsProp() <= 0) {
    eng::LogError("道具广告");
    clickHint = true;
    AdOnClick();
    return;
  }
  find_links::PlaySoundEffect(SoundEffect::Prop);
  clickHint = true;
  // The picture is held still for the hint. Nothing in this method frees it again; OpenGameimage
  // does.
  LockPicture(true);
  LoadLevelData* loader = LoadLevelData::instance.get();
  int level = loader ? loader->currentLevel : PlayedLevel();
  TGAEvent::TrackEvent("Prop_Use", AnalyticsDict{{"LevelName", "look_" + std::to_string(level)}});
  // The prop is spent inside this callback, not at the press, because the callback is handed to
  // OriginalSize and may run later. Without a FingerTouch it runs at once.
  auto point = eng::WeakBind(this, [](TopUIController& self) {
    TopUIController* t = &self;
    GameDataManager* s = GameDataManager::Instance.get();
    if (!s) return;
    s->SetTipsProp(-1);
    t->UpadtaPropNum();
    const size_t n = t->topScrapListObj.size();
    for (size_t i = 0; i < n; ++i) {
      TopScrapItem* cell = t->topScrapListObj[i].get();
      if (!cell || cell->Unlock || cell->isShowTips) continue;
      cell->isShowTips = true;
      // Target k of the strip is child k + 1 of the piece container (the backdrop is child 0).
      if (GameViewController* view = GameViewController::Instance.get())
        if (eng::RectTransform* pieces = view->ScrapParents.get())
          if (static_cast<int>(i) + 1 < pieces->childCount())
            if (auto* scrap = pieces->GetChild(static_cast<int>(i) + 1)
                                  ->gameObject()
                                  ->GetComponent<ScrapItem>())
              scrap->ShowTips();
      // The search takes the first eligible cell, so arriving at the last one means that those
      // before it are found or already pointed at. With 5 cells, 0 and 2 found and 1 and 3 pointed
      // at, the press picks index 4, and 4 + 1 == 5 ends the hints.
      if (i + 1 == n) t->finish = true;
      return;
    }
  });
  if (FingerTouch* f = fingerTouch.get())
    f->OriginalSize(point);
  else
    point();
}

void TopUIController::AdOnClick() {
  ShowHintVideo();
}

void TopUIController::HintBought() {
  UpadtaPropNum();
}

bool TopUIController::ReminderWanted() const {
  return !timer_.over() && !unavailable_;
}

// Each call restarts the wait, so the reminder comes 15 seconds after the latest call, not the
// first.
void TopUIController::UpdataUsePropTips() {
  CancelInvoke("OpenProp");
  if (!ReminderWanted()) return;
  Invoke("OpenProp", kReminderDelay, [this] { OpenProp(); });
}

void TopUIController::OpenProp() {
  eng::RectTransform* tips = TipsUseProp.get();
  // Asked again because the level may have ended or become unavailable while the delay ran.
  if (!tips || !ReminderWanted()) return;
  tips->gameObject()->SetActive(true);
  SAUtil::DoScaleLoops(tips);
  Invoke("CloseUseProp", kReminderShown, [this] { CloseUseProp(); });
}

void TopUIController::LevelUnavailable() {
  // MagnifyingGlass and ReminderWanted both read this flag, so hints and reminders stay off even
  // if they are called directly.
  unavailable_ = true;
  if (eng::GameObject* g = timerGroup.get()) g->SetActive(false);
  if (eng::Button* b = PropButton.get()) b->SetInteractable(false);
  CloseUseProp();
}

// Both delayed calls are cancelled before the check for the tips object. Dropping the pending
// close matters as well: left over from one reminder, it would cut the next one short.
void TopUIController::CloseUseProp() {
  CancelInvoke("OpenProp");
  CancelInvoke("CloseUseProp");
  eng::RectTransform* tips = TipsUseProp.get();
  if (!tips) return;
  SAUtil::StopTweens(tips);
  tips->gameObject()->SetActive(false);
}
