/*
 * Runs an imagination level's display from set-up to results. InitData builds the cells and
 * schedules StartGame, which starts the music and the countdown. Each find enters through
 * ChangeListViewIndex, which reserves a cell and starts Fly; the landing then calls
 * SuccessFindOne. AllFound decides the win at once, while the results wait for the copies still in
 * flight; TimeOut is the losing end. StartGame, AllFound and the hint reminder test LevelOver
 * before they act.
 */
#include "game/levels/imagination/game_imagination_controller.h"

#include <algorithm>

#include "engine/core/datetime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/weak_bind.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "game/base/ya_single_mono.h"
#include "game/daily/task_manager.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/imagination/base_game.h"
#include "game/player/game_data_manager.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/ui/sa_util.h"

void GameImaginationController::Awake() {
  ClaimFirst(instance, this);
}

void GameImaginationController::Start() {
  if (eng::Button* b = PropButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &GameImaginationController::MagnifyingGlass));
  if (eng::GameObject* ad = hintAd.get()) ad->SetActive(true);
  if (eng::RectTransform* tips = TipsUseProp.get()) tips->gameObject()->SetActive(false);
  // The home's input blocker would take every press meant for the level's world items; the home
  // is hidden with its ray casters off while a level is open, and returning home hides it anyway.
  if (MainManager* home = MainManager::Instance.get())
    if (eng::GameObject* blocker = home->mask.get()) blocker->SetActive(false);
  UIAdaptation();
}

void GameImaginationController::UIAdaptation() {
  const float aspect = static_cast<float>(eng::Screen::width()) / eng::Screen::height();
  // Stretches the mask only vertically, by the ratio of 0.5625 to the screen's aspect: 1080x1920
  // gives 1, and 1080x2400 (aspect 0.45) gives 1.25.
  if (eng::RectTransform* m = mask.get()) m->SetLocalScale({1, 0.5625f / aspect, 1});
}

void GameImaginationController::InitData(int count) {
  BaseGame* game = BaseGame::Instance.get();
  // The caption is read once here, so the game's tipsData has to be filled before InitData is
  // called.
  if (eng::Text* caption = target_text.get()) caption->SetText(game ? game->tipsData.itemName : "");
  eng::RectTransform* content = viewContent.get();
  topScrapListObj.clear();
  for (int i = 0; i < count; ++i) {
    eng::GameObject* go = (taskItem && content) ? taskItem.build(content) : nullptr;
    TopScrapItem* cell = go ? go->GetComponent<TopScrapItem>() : nullptr;
    // A cell that cannot be built is left out, so the list may be shorter than count. The win
    // check compares against the list's size, not count.
    if (!cell) continue;
    cell->InitItem(nullptr, "");
    topScrapListObj.emplace_back(cell);
  }
  LayOutCells();
  Invoke("StartGame", kStartDelay, [this] { StartGame(); });
}

void GameImaginationController::LayOutCells() {
  eng::RectTransform* content = viewContent.get();
  if (!content || topScrapListObj.empty()) return;
  // One row, centred; a long list shrinks to fit the strip rather than hide cells off its ends.
  constexpr float kGap = 12;
  const float cellW = eng::RectOf(topScrapListObj.front().get())->sizeDelta().x;
  const float n = static_cast<float>(topScrapListObj.size());
  const float total = n * cellW + (n - 1) * kGap, room = content->sizeDelta().x;
  const float scale = std::min(1.0f, room / total);
  content->SetLocalScale({scale, scale, 1});
  // The cells are placed in the content's unscaled units, measured from its left edge. With room
  // 900 and total 1200, scale is 0.75 and left is 0 - 150 = -150: the row runs from -150 to 1050,
  // centred on 450, and is 900 wide once scaled. With total 600, scale stays 1 and left is 150.
  const float left = (room / scale - total) / 2 - (room / scale - room) / 2;
  for (size_t i = 0; i < topScrapListObj.size(); ++i)
    if (eng::RectTransform* rt = eng::RectOf(topScrapListObj[i].get())) {
      rt->SetAnchors({0, 0.5f}, {0, 0.5f});
      rt->SetPivot({0.5f, 0.5f});
      rt->SetAnchoredPosition({left + cellW / 2 + static_cast<float>(i) * (cellW + kGap), 0});
    }
}

void GameImaginationController::StartGame() {
  // This runs kStartDelay after InitData; a level already over by then gets neither music nor
  // countdown.
  if (LevelOver()) return;
  find_links::PlayMusic(BackgroundMusic::GameBackgroundMusic2);
  timer_.Start(this, kTimerName, kLevelSeconds, [this] { TimeOut(); });
}

void GameImaginationController::TimeOut() {
  // Taps are shut off before the failure panel opens, so a late tap cannot find a target behind
  // it.
  if (BaseGame* game = BaseGame::Instance.get()) game->acceptsTaps = false;
  if (FinishPanel* panel = FinishPanel::InScene()) panel->LevelFial(LevelType::Imagination);
}

int GameImaginationController::landedCount() const {
  return static_cast<int>(std::count_if(topScrapListObj.begin(), topScrapListObj.end(),
                                        [](const auto& c) { return c && c->landed(); }));
}

void GameImaginationController::ChangeListViewIndex(eng::Vec3 position,
                                                    std::shared_ptr<eng::Sprite> sprite,
                                                    const std::string& itemName) {
  // Cells fill from the left: the first one not yet taken.
  int k = 0;
  // Unlock marks a cell as reserved, not as filled. With cells 0 and 1 taken out of five, k stops
  // at 2 and the strip scrolls to 2/5 = 0.4.
  while (k < static_cast<int>(topScrapListObj.size()) && topScrapListObj[k] &&
         topScrapListObj[k]->Unlock)
    ++k;
  if (k >= static_cast<int>(topScrapListObj.size())) return;
  if (eng::ScrollRect* strip = topScrollRect.get())
    strip->SetHorizontalNormalizedPosition(static_cast<float>(k) /
                                           static_cast<float>(topScrapListObj.size()));
  // Reserved before the flight starts, so that a second find during those two seconds takes the
  // next cell instead of this one.
  topScrapListObj[k]->Unlock = true;
  eng::RectTransform* space = flySpace.get();
  eng::Camera* cam = mainCamera.get();
  // Without a space to cross or a camera to project with, the cell is filled at once and the win
  // check runs just as it does after a landing.
  if (!space || !cam) {
    topScrapListObj[k]->FindComplete(sprite, itemName);
    SuccessFindOne();
    return;
  }
  eng::Vec2 from{};
  // Takes the world position through screen pixels into flySpace's local units, the ones Fly
  // interpolates in.
  eng::RectTransform::ScreenPointToLocalPointInRectangle(
      space, eng::RectTransform::WorldToScreenPoint(cam, position), nullptr, &from);
  eng::GameObject* copy = eng::GameObject::CreateWith<eng::RectTransform>("FlyItem", space);
  auto* rt = eng::RectOf(copy);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto* image = copy->AddComponent<eng::UiImage>();
  image->SetSprite(sprite);
  // Keeps the flying copy from catching presses meant for what lies under it.
  image->SetRaycastTarget(false);
  if (sprite && eng::Screen::height() > 0) {
    // As large as the item is seen, in the display's units (the reference height is 1920).
    const float perWorldUnit = 1920.0f / eng::Screen::height() / cam->WorldUnitsPerPixel();
    // For a screen 2400 high at 0.005 world units per pixel, the factor is 0.8 / 0.005 = 160, so a
    // sprite 1.5 units wide becomes 240 wide.
    rt->SetSizeDelta(sprite->size() * perWorldUnit);
  }
  rt->SetAnchoredPosition(from);
  StartCoroutine(Fly(copy, from, k, std::move(sprite), itemName));
}

// The sprite and text are taken by value so that the coroutine owns them across its waits. The
// copy, the cell and the space are looked up again each frame, because they may be destroyed while
// it is suspended.
eng::Routine GameImaginationController::Fly(eng::Ref<eng::GameObject> copy, eng::Vec2 from,
                                            int cell, std::shared_ptr<eng::Sprite> sprite,
                                            std::string des) {
  for (float t = 0; t < kFlySeconds; t += eng::Time::deltaTime()) {
    eng::GameObject* go = copy.get();
    TopScrapItem* target = topScrapListObj[cell].get();
    eng::RectTransform* space = flySpace.get();
    if (!go || !target || !space) break;
    // The cell may scroll while the copy flies: aim at where it is now.
    eng::Vec2 to{};
    eng::RectTransform::ScreenPointToLocalPointInRectangle(
        space, eng::RectTransform::WorldToScreenPoint(nullptr, target->transform()->position()),
        nullptr, &to);
    // Fast at first, slowing towards the cell: halfway through the time s is 0.5 and eased is 0.5
    // * 1.5 = 0.75. The scale is then 0.625, on its way to 0.5.
    const float s = t / kFlySeconds, eased = s * (2 - s);
    eng::RectOf(go)->SetAnchoredPosition(from + (to - from) * eased);
    const float scale = 1 - 0.5f * eased;
    go->transform()->SetLocalScale({scale, scale, 1});
    co_await eng::NextFrame();
  }
  // A flight cut short by the break also arrives here, so a lost copy still fills its cell and the
  // level can still finish.
  if (eng::GameObject* go = copy.get()) eng::GameObject::Destroy(go);
  if (TopScrapItem* target = topScrapListObj[cell].get()) {
    target->FindComplete(sprite, des);
    if (auto* img = target->itemImage.get()) img->gameObject()->SetActive(sprite != nullptr);
  }
  SuccessFindOne();
}

void GameImaginationController::AllFound() {
  // Whichever ending comes first stands: a win after the countdown has run out is ignored, and so
  // is a second call.
  if (LevelOver()) return;
  eng::LogInfo("-----------------------Win !----------------------");
  IsGameFinish = true;
  // Stopped here rather than in GameFinish, so the last flight and the kWinDelay wait do not run
  // the countdown down.
  timer_.Pause();
  CloseUseProp();
  if (BaseGame* game = BaseGame::Instance.get()) game->acceptsTaps = false;
}

void GameImaginationController::SuccessFindOne() {
  // Runs after each landing and passes only when the win is declared and no cell is still waiting
  // for its copy. AllFound does not call it, so IsGameFinish must be set before the last copy
  // lands.
  if (!IsGameFinish || resultsShown_ || landedCount() < static_cast<int>(topScrapListObj.size()))
    return;
  // Set before the delayed call, so another call during the wait cannot schedule the results
  // twice.
  resultsShown_ = true;
  Invoke("GameFinish", kWinDelay, [this] { GameFinish(); });
}

void GameImaginationController::GameFinish() {
  const int cost = timer_.CostTime();
  if (FinishPanel* panel = FinishPanel::InScene())
    panel->LevelWin(LevelType::Imagination, static_cast<float>(cost));
  if (TaskManager* tasks = TaskManager::Instance.get())
    tasks->TriggerTask(TaskManager::Level_Special1, 1);
}

void GameImaginationController::MagnifyingGlass() {
  if (IsGameFinish) return;
  // Until HintBought sets usePorp, a press asks for the video; later presses open the hint panel
  // without asking again.
  if (!usePorp) {
    AdOnClick();
    return;
  }
  BaseGame* game = BaseGame::Instance.get();
  if (GameTipsPanel* panel = tipsPanel.get())
    panel->InitPanel(game ? game->GetSprite("GameTips") : nullptr,
                     game ? game->tipsData.itemDes : "");
}

void GameImaginationController::AdOnClick() {
  ShowHintVideo();
}

void GameImaginationController::HintBought() {
  if (eng::GameObject* ad = hintAd.get()) ad->SetActive(false);
  usePorp = true;
}

void GameImaginationController::Back() {
  if (PanelManager* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive({}, true);
}

void GameImaginationController::UpdataUsePropTips() {
  // Cancelling first makes this a restart of the wait: finds at 0 s and 10 s bring the reminder at
  // 25 s, not at 15 s.
  CancelInvoke("OpenProp");
  if (LevelOver()) return;
  Invoke("OpenProp", 15.0f, [this] { OpenProp(); });
}

void GameImaginationController::OpenProp() {
  eng::RectTransform* tips = TipsUseProp.get();
  if (!tips || LevelOver()) return;
  tips->gameObject()->SetActive(true);
  // The old tween is stopped and the scale reset before the loop starts, so that it pulses from
  // full size and not from wherever an earlier loop left off.
  SAUtil::StopTweens(tips);
  tips->SetLocalScale({1, 1, 1});
  SAUtil::DoScaleLoops(tips);
  Invoke("CloseUseProp", 5.0f, [this] { CloseUseProp(); });
}

void GameImaginationController::CloseUseProp() {
  // Both timers are dropped, even when there is no tip object. AllFound relies on this so that a
  // pending reminder does not appear after the win.
  CancelInvoke("OpenProp");
  CancelInvoke("CloseUseProp");
  eng::RectTransform* tips = TipsUseProp.get();
  if (!tips) return;
  SAUtil::StopTweens(tips);
  tips->gameObject()->SetActive(false);
}

void GameImaginationController::ScrapTransferStation(eng::Transform* target) {
  // If either the station or the target is absent, the target keeps its present parent.
  if (eng::RectTransform* station = transferStation.get())
    if (target) target->SetParent(station, true);
}
