/*
 * Builds the level list as rows of two cells and shows or hides it through a canvas group, without
 * switching the object off. Start hooks the buttons and builds the rows; each opening through
 * PanelState(true) clears the entry lock, rebuilds the rows if the level count has changed and
 * hands them over again. ClosePanel undoes an opening made by the top bar's play button, including
 * its place in the open panel count. _cellItemList and findModeList must stay in step, since the
 * rows are copied from the cells.
 */
#include "game/levels/find/find_list_enter_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/ya_single_mono.h"
#include "game/data/load_config_manager.h"
#include "game/guidance/tutorial_button.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/scroll_view_modified.h"
#include "game/levels/level_package_download.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/top_canvas_manager.h"

void FindListEnterManager::Awake() {
  ClaimFirst(Instance, this);
}

eng::CanvasGroup* FindListEnterManager::group() const {
  if (canvasGroup) return canvasGroup.get();
  return GetComponent<eng::CanvasGroup>();
}

// Interactivity is left out, so the list still counts as shown while an entry is running.
bool FindListEnterManager::shown() const {
  eng::CanvasGroup* g = group();
  return g && g->alpha() > 0 && g->blocksRaycasts();
}

void FindListEnterManager::Start() {
  if (eng::Button* b = focusButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FindListEnterManager::FocusView));
  if (eng::Button* b = closeButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FindListEnterManager::ClosePanel));
  // The top bar's play button opens the list and counts it as an open panel.
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->mainPlayPressed.Add(this, eng::WeakBind(this, [](FindListEnterManager& m) {
                               m.PanelState(true);
                               if (PanelManager* panels = PanelManager::Instance.get())
                                 panels->ChangeOpenPanel(1);
                             }));
  InitFindListScrollListView();
}

void FindListEnterManager::OnDestroy() {
  // The bar is a separate object and may outlive this one, so the handler registered in Start is
  // taken off here.
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->mainPlayPressed.Remove(this);
}

int FindListEnterManager::LevelCount() {
  LoadConfigManager* config = LoadConfigManager::Instance.get();
  return config && config->maxLevelNum > 0 ? config->maxLevelNum : kDefaultLevelCells;
}

void FindListEnterManager::InitFindListScrollListView() {
  const int levels = LevelCount();
  _cellItemList.clear();
  for (int i = 1; i <= levels; ++i) _cellItemList.push_back(CellItemData{std::to_string(i)});
  // Rounds up so that an odd last level gets a row: 7 levels give 4 rows, the last holding level 7
  // alone.
  const int rows = (levels + 1) / 2;
  findModeList.clear();
  for (int k = 0; k < rows; ++k) {
    auto row = std::make_shared<CommonItemModel>();
    row->cellItemData1 = _cellItemList[static_cast<size_t>(2 * k)];
    // An empty second cell stays hidden.
    if (2 * k + 1 < levels) row->cellItemData2 = _cellItemList[static_cast<size_t>(2 * k + 1)];
    findModeList.push_back(std::move(row));
  }
  if (auto* list = viewModified.get()) {
    list->InitGridAdpter();
    list->OnDataRetrieved(findModeList, static_cast<int>(findModeList.size()));
  }
  // The beginner tutorial points at level 1's cell (the list does not scroll until it is over).
  for (FindCellItem* cell : gameObject()->GetComponentsInChildren<FindCellItem>())
    if (cell->level() == 1) {
      for (TutorialButton* marker :
           cell->gameObject()->GetComponentsInChildren<TutorialButton>(true))
        marker->SetEnabled(true);
      break;
    }
  eng::LogInfo("InitFindListScrollListView -----> " + std::to_string(rows));
}

int FindListEnterManager::FocusRow(int progress, int maxBigNum, int maxLevelNum) {
  // The second bound is the last row's index: with maxBigNum 0 and 61 levels it is 31 - 1 = 30, so
  // progress past the end stays on the list.
  return std::min(std::min(progress / 5, maxBigNum) + progress / 2,
                  maxBigNum + (maxLevelNum + 1) / 2 - 1);
}

void FindListEnterManager::FocusView() {
  GameDataManager* store = GameDataManager::Instance.get();
  LoadConfigManager* config = LoadConfigManager::Instance.get();
  int p = store ? store->GetLookLevel() : 1;
  eng::LogInfo("current level:   " + std::to_string(p));
  int row = FocusRow(p, config ? config->maxBigNum : 0, LevelCount());
  if (auto* list = viewModified.get()) list->ScrollTo(row, kFocusSeconds);
}

std::string FindListEnterManager::LockedHintText(int level) const {
  std::string text = lockedHintFormat;
  const std::pair<const char*, int> fields[] = {{"{0}", level - 1}, {"{1}", level}};
  // Every occurrence is replaced; 3 is the length of a field such as {0}. For level 7, {0} becomes
  // 6 and {1} becomes 7. The inserted digits contain no field, so the search ends.
  for (const auto& [field, value] : fields)
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at))
      text.replace(at, 3, std::to_string(value));
  return text;
}

void FindListEnterManager::ShowLockedHint(int level) {
  eng::Text* hint = lockedHint.get();
  if (!hint) return;
  hint->SetText(LockedHintText(level));
  eng::GameObject* box = lockedHintBox ? lockedHintBox.get() : hint->gameObject();
  box->SetActive(true);
  eng::Ref<eng::GameObject> shown(box);
  // Without this, the timer of an earlier tap would hide the newer hint too soon.
  CancelInvoke("HideLockedHint");
  Invoke("HideLockedHint", kLockedHintSeconds, [shown] {
    if (eng::GameObject* b = shown.get()) b->SetActive(false);
  });
}

// Hiding this way touches only the canvas group; ClosePanel also turns scrolling back on and
// lowers the open panel count.
void FindListEnterManager::PanelState(bool _state) {
  if (eng::CanvasGroup* g = group()) {
    g->SetAlpha(_state ? 1 : 0);
    g->SetBlocksRaycasts(_state);
  }
  if (!_state) return;
  SetEntering(false);
  // The configuration is read after the list is first built.
  if (static_cast<int>(_cellItemList.size()) != LevelCount()) InitFindListScrollListView();
  // The player is about to pick a level: have the connection ready when they do.
  if (GameDataManager* store = GameDataManager::Instance.get())
    LevelPackageDownload::WarmUp(game_settings::LevelPackageBaseUrl(GameSettings()) +
                                 std::to_string(std::max(1, store->GetLookLevel())));
  auto* list = viewModified.get();
  if (!list) return;
  // Handing the rows over again makes every visible cell read its lock state afresh.
  list->OnDataRetrieved(findModeList, static_cast<int>(findModeList.size()));
  bool finished = true;
  if (beginnerGuidanceFinished)
    finished = beginnerGuidanceFinished();
  else if (TutorialManager* tutorial = TutorialManager::Instance.get())
    finished = tutorial->HasTutorIalFinish(TutorialType::BeginnerGuidance);
  // Scrolling is locked only when the beginner tutorial is known to be unfinished; with neither
  // the callback nor a TutorialManager it stays as it was. ClosePanel unlocks it.
  if (!finished) list->scrollEnabled = false;
}

void FindListEnterManager::ClosePanel() {
  if (eng::CanvasGroup* g = group()) {
    g->SetAlpha(0);
    g->SetBlocksRaycasts(false);
  }
  if (auto* list = viewModified.get()) list->scrollEnabled = true;
  // Pairs with ChangeOpenPanel(1) in the play button's handler; each such opening needs exactly
  // one ClosePanel or the count drifts.
  if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(-1);
}

void FindListEnterManager::SetEntering(bool on) {
  entering_ = on;
  // entering_ makes EnterLevel refuse a second tap, and the group stops taking input as well.
  if (eng::CanvasGroup* g = group()) g->SetInteractable(!on);
}
