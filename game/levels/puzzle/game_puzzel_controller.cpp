/*
 * Takes a puzzle level from its layout to its result. Init copies the loader's layout and fits the
 * picture to the screen; InitLevel then builds the pieces, shuffles the loose ones and launches
 * StartGame, which starts the countdown after a delay. JudgeGameProgressOrLevel detects the win
 * and TimeOut handles the loss, and supply, hints and reminders stop once LevelOver() is true.
 * Supply, progress and stars all work on centerObjectList, the loose pieces, while pieces_ also
 * holds the backgrounds and the pieces shown from the start.
 */
#include "game/levels/puzzle/game_puzzel_controller.h"

#include <algorithm>

#include "engine/core/datetime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/weak_bind.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/base/scene_names.h"
#include "game/base/ya_single_mono.h"
#include "game/daily/task_manager.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/progess_ui.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "game/levels/puzzle/puzzle_save_data.h"
#include "game/player/game_data_manager.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/panel_manager.h"
#include "game/startup/return_panels.h"
#include "game/timers/count_down.h"
#include "game/ui/sa_util.h"

void GamePuzzelController::Awake() {
  ClaimFirst(Instance, this);
}

void GamePuzzelController::Start() {
  // A photo taken before this level is not this level's: its results must not save it.
  if (Capture* capture = Capture::Instance.get()) capture->ClearPhoto();
  if (eng::Button* b = tipsButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &GamePuzzelController::MagnifyingGlass));
  if (eng::RectTransform* tips = TipsUseProp.get()) tips->gameObject()->SetActive(false);
  if (eng::GameObject* ad = adIcon.get()) ad->SetActive(false);
}

int GamePuzzelController::CurrentLevel() const {
  LoadPuzzleLevelData* loader =
      loadPuzzleLevel ? loadPuzzleLevel.get() : LoadPuzzleLevelData::instance.get();
  return loader ? loader->currentLevel : 0;
}

void GamePuzzelController::Init() {
  eng::LogInfo("GamePuzzelController init --------------");
  centerList.clear();
  centerObjectList.clear();
  LoadPuzzleLevelData* loader =
      loadPuzzleLevel ? loadPuzzleLevel.get() : LoadPuzzleLevelData::instance.get();
  // The list is copied but its entries are shared pointers, so the controller and the loader see
  // the same piece data.
  if (loader) centerList = loader->levelDataDic;
  // The screen is known by now: fit the picture before the pieces measure their room.
  InitUIInfo();
  GameBannerAdaptation();
  InitLevel();
}

void GamePuzzelController::InitLevel() {
  eng::RectTransform* parent = puzzleParent.get();
  // Without a parent or a template no piece is made, Isinitialized is not set and no countdown is
  // launched.
  if (!parent || !pieceTemplate) return;
  // Backwards, so each piece knows the nearest background after it in the file.
  PuzzleItem* background = nullptr;
  // For a file order of A, background B, C, background D, the pieces are made as D, C, B, A: C
  // gets D as its pan and A gets B. A piece after the last background gets a null pan.
  for (auto it = centerList.rbegin(); it != centerList.rend(); ++it) {
    const std::shared_ptr<PuzzleItemData>& entry = *it;
    eng::GameObject* go = pieceTemplate.build(parent);
    PuzzleItem* piece = go ? go->GetComponent<PuzzleItem>() : nullptr;
    if (!piece) continue;
    go->SetName(entry->Name);
    pieces_.emplace_back(piece);
    if (entry->IsBackground()) {
      background = piece;
    } else {
      piece->pan = background;
      // Pieces shown from the start stay out of this list, so they are neither supplied nor needed
      // for the win.
      if (!entry->IsShown()) centerObjectList.emplace_back(piece);
    }
    piece->InitData(entry);
  }
  Isinitialized = true;
  if (overlayTemplate) SpecialMask = overlayTemplate.build(parent);
  Shuffle();
  // One before the first piece, because GetEcptomaItem steps forward before it reads.
  centerIndex = -1;
  if (ProgessUI* progress = ProgessUI::Instance.get()) progress->InitProgessDisplay();
  StartCoroutine(StartGame());
}

void GamePuzzelController::Shuffle() {
  const int n = static_cast<int>(centerObjectList.size());
  for (int i = 0; i < n; ++i) {
    // The last index is never drawn: with 4 pieces j is 0 to 2, so the final pass always swaps the
    // last piece with an earlier one. A single piece gets a bound of 0 and stays where it is.
    const int bound = std::max(0, n - 2);
    const int j = shuffleDraw ? shuffleDraw(bound) : eng::Random::RangeInclusive(0, bound);
    if (j != i) std::swap(centerObjectList[i], centerObjectList[j]);
  }
}

eng::Routine GamePuzzelController::StartGame() {
  co_await eng::WaitForSeconds(kStartDelay);
  // Supply is not held back during the delay, so the level may already be won; it then gets
  // neither music nor a countdown.
  if (LevelOver()) co_return;
  if (eng::GameObject* ad = adIcon.get()) ad->SetActive(!usePorp);
  find_links::PlayMusic(BackgroundMusic::GameBackgroundMusic3);
  timer_.Start(this, kTimerName, kLevelSeconds, [this] { TimeOut(); });
}

void GamePuzzelController::TimeOut() {
  // Also cancels a reminder still waiting, which could otherwise appear over the results.
  CloseUseProp();
  if (FinishPanel* panel = FinishPanel::InScene()) panel->LevelFial(LevelType::Storage);
}

PuzzleItem* GamePuzzelController::GetEcptomaItem() {
  // centerIndex is the piece handed out last. With 3 loose pieces the calls return indices 0, 1
  // and 2; the fourth finds 3 >= 3 and returns nullptr without moving the index.
  if (centerIndex + 1 >= static_cast<int>(centerObjectList.size())) return nullptr;
  ++centerIndex;
  return centerObjectList[static_cast<size_t>(centerIndex)].get();
}

// Asks for every loose piece, including those Counted() leaves out of the progress and star
// figures. Pieces that are gone are skipped, and an empty list counts as finished.
bool GamePuzzelController::CurrentProgressFinish() const {
  for (const auto& piece : centerObjectList)
    if (piece && !piece->puzzleSuccess) return false;
  return true;
}

int GamePuzzelController::GetAllPuzzleCount() const {
  int n = 0;
  for (const auto& piece : centerObjectList)
    if (piece && piece->Counted()) ++n;
  return n;
}

// Applies the same Counted() filter as GetAllPuzzleCount, so the result cannot exceed that total.
int GamePuzzelController::GetPuzzleSuccessCount() const {
  int n = 0;
  for (const auto& piece : centerObjectList)
    if (piece && piece->Counted() && piece->puzzleSuccess) ++n;
  return n;
}

void GamePuzzelController::JudgeGameProgressOrLevel() {
  if (ProgessUI* progress = ProgessUI::Instance.get()) progress->UpdateDisplay();
  if (LevelOver() || !CurrentProgressFinish()) return;
  eng::LogInfo("-----------------------Win !----------------------");
  // Makes LevelOver() true at once, so a later call stops at the check above and the win is
  // scheduled only once.
  IsGameFinish = true;
  timer_.Pause();
  CloseUseProp();
  // The panel comes at 1.2 s and the photo below is started at 0.55 s, which leaves 0.65 s between
  // them.
  Invoke("ShowWinPanel", kWinDelay, [this] { ShowWinPanel(); });
  // Taken at once, the photo shows the last piece halfway through its snap.
  Invoke("TakeWinPhoto", kWinPhotoDelay, [this] {
    if (Capture* capture = Capture::Instance.get())
      capture->StartCaptureScreenshot(CenterBG_rect.get());
  });
}

void GamePuzzelController::ShowWinPanel() {
  eng::LogInfo("Show Win Panel ---- ");
  JudgeGameStarrLevel();
  // The countdown has been paused since the win, so the wait before this panel is not part of the
  // reported time.
  if (FinishPanel* panel = FinishPanel::InScene())
    panel->LevelWin(LevelType::Storage, static_cast<float>(timer_.CostTime()));
  if (TaskManager* tasks = TaskManager::Instance.get())
    tasks->TriggerTask(TaskManager::Level_Special1, 1);
}

// The thresholds are cut down to whole pieces. For 10 counted pieces they are 3 and 6: 0 to 2
// placed give no star, 3 to 5 one, 6 to 9 two and 10 three. With nothing counted, 0 of 0 gives
// three.
int GamePuzzelController::StarsFor(int placed, int counted) {
  if (placed < static_cast<int>(counted * 0.334)) return 0;
  if (placed < static_cast<int>(counted * 0.667)) return 1;
  if (placed >= counted) return 3;
  return 2;
}

int GamePuzzelController::JudgeGameStarrLevel() {
  const int stars = StarsFor(GetPuzzleSuccessCount(), GetAllPuzzleCount());
  if (stars == 3) eng::LogError("当前为3星");
  PuzzleSaveData::SaveStarNum(CurrentLevel(), stars);
  return stars;
}

// Searches the loose pieces only. If two share a name, the shuffled order decides which one is
// returned.
PuzzleItem* GamePuzzelController::GetTargetObject(const std::string& name) const {
  for (const auto& piece : centerObjectList)
    if (piece && piece->gameObject()->name() == name) return piece.get();
  return nullptr;
}

void GamePuzzelController::MagnifyingGlass() {
  if (LevelOver()) return;
  // Once HintBought has set the flag, each press opens the picture without another video. Without
  // a loader the panel is given a null sprite.
  if (usePorp) {
    LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get();
    if (GameTipsPanel* panel = tipsPanel.get())
      panel->InitPanel(loader ? loader->GetSprite("GameTips") : nullptr, "");
    return;
  }
  eng::LogError("道具广告");
  ShowHintVideo();
}

void GamePuzzelController::HintBought() {
  usePorp = true;
  if (eng::GameObject* ad = adIcon.get()) ad->SetActive(false);
}

void GamePuzzelController::UpdataUsePropTips() {
  // Each call starts the 15 s wait afresh, so the reminder shows only after 15 s without another
  // call. Cancelling before the check below also drops a waiting reminder when the level is over.
  CancelInvoke("OpenProp");
  if (LevelOver()) return;
  Invoke("OpenProp", kReminderDelay, [this] { OpenProp(); });
}

void GamePuzzelController::OpenProp() {
  eng::RectTransform* tips = TipsUseProp.get();
  if (!tips || LevelOver()) return;
  tips->gameObject()->SetActive(true);
  // A loop left from an earlier showing would go on changing the scale, so it is stopped before
  // the reset to 1.
  SAUtil::StopTweens(tips);
  tips->SetLocalScale({1, 1, 1});
  SAUtil::DoScaleLoops(tips);
  Invoke("CloseUseProp", kReminderShown, [this] { CloseUseProp(); });
}

void GamePuzzelController::CloseUseProp() {
  CancelInvoke("OpenProp");
  // A hide left waiting from this showing would cut the next one short.
  CancelInvoke("CloseUseProp");
  eng::RectTransform* tips = TipsUseProp.get();
  if (!tips) return;
  SAUtil::StopTweens(tips);
  tips->gameObject()->SetActive(false);
}

void GamePuzzelController::OnExitButton() {
  LoadingPanel::NextScene = 0;
  if (ADMananger* ads = ADMananger::instance.get()) ads->CloseBanner();
  if (AddressSceneManager* scenes = AddressSceneManager::Instance.get())
    scenes->LoadSceneFromAddress(scene_names::kMainSceneFile);
  TGAEvent::TrackEvent("Exit_puzzleLevel", AnalyticsDict{});
}

void GamePuzzelController::Back() {
  if (PanelManager* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive({}, true);
}

void GamePuzzelController::InitUIInfo() {
  // Narrower than 9:16 the picture shrinks to fit; wider (a desktop window) it keeps its size,
  // which already fits the height the canvas matches.
  const float aspect = static_cast<float>(eng::Screen::width()) / eng::Screen::height();
  // 1080 x 2400 gives 0.45 / 0.5625 = 0.8, so a position of (100, -50) becomes (80, -40); 1200 x
  // 1600 gives 1.33, held at 1. Positions are scaled in place, so this is meant to run once per
  // level.
  const float a = std::min(1.0f, aspect / 0.5625f);
  for (const auto& ref : adaptaTransArray)
    if (eng::RectTransform* rt = ref.get()) {
      rt->SetLocalScale({a, a, 1});
      rt->SetAnchoredPosition(rt->anchoredPosition() * a);
    }
}

void GamePuzzelController::GameBannerAdaptation() {
  const int width = eng::Screen::width(), height = eng::Screen::height();
  eng::LogInfo("Adaptation [width: " + std::to_string(width) +
               "]  [height:" + std::to_string(height) + "]");
  // An exact match: 1080 x 1920 gives 0.5625, while 1080 x 1921 is left alone. At this ratio
  // InitUIInfo has scaled by 1, so the shifts below start from the unshrunk layout.
  if (static_cast<float>(width) / height != 0.5625f) return;
  eng::LogInfo("Adaptation Banner ~ ");
  for (eng::RectTransform* rt : {hint_rect.get(), exit_rect.get()})
    if (rt) rt->SetAnchoredPosition(rt->anchoredPosition() - eng::Vec2{0, 230});
  // The picture and its outline take the same 0.84 so that they keep matching in size; only the
  // picture's x position is scaled too.
  if (eng::RectTransform* bg = CenterBG_rect.get()) {
    bg->SetLocalScale({0.84f, 0.84f, 1});
    eng::Vec2 p = bg->anchoredPosition();
    bg->SetAnchoredPosition({p.x * 0.84f, p.y});
  }
  if (eng::RectTransform* outline = CenterBGOutline_rect.get())
    outline->SetLocalScale({0.84f, 0.84f, 1});
}
