/*
 * Drives the special-levels panel by switching canvas groups. The top bar's event calls
 * PanelState(true), which refills the cells from specialItemData, shows the group and warms up the
 * download connection; ClosePanel hides the group and tells PanelManager. Each toggle controls its
 * own tab. The bottom advert button follows a count in GameDataManager, read again at every refill
 * and after each reward.
 */
#include "game/levels/special/special_levels_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/level_package_download.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/special/imagination_cell_item.h"
#include "game/levels/special/storage_cell_item.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/top_canvas_manager.h"

namespace {

// Alpha alone would leave an invisible group catching taps, so raycasts and interaction are
// switched with it.
void ShowGroup(eng::CanvasGroup* g, bool on) {
  if (!g) return;
  g->SetAlpha(on ? 1 : 0);
  g->SetBlocksRaycasts(on);
  g->SetInteractable(on);
}

}  // namespace

void SpeciaPanel::Awake() {
  ClaimFirst(Instance, this);
  if (eng::Button* b = closeButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &SpeciaPanel::ClosePanel));
  if (eng::Button* b = bottomAdButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &SpeciaPanel::OnClickBottomAd));
  if (eng::Toggle* t = storageToggle.get())
    t->onValueChanged.Add(
        this, eng::WeakBind(this, [](SpeciaPanel& p, bool on) { p.ShowTab(true, on); }));
  if (eng::Toggle* t = imaginationToggle.get())
    t->onValueChanged.Add(
        this, eng::WeakBind(this, [](SpeciaPanel& p, bool on) { p.ShowTab(false, on); }));
  // Matches both pages to the toggles' present state instead of waiting for a first change event.
  if (eng::Toggle* t = storageToggle.get()) ShowTab(true, t->isOn());
  if (eng::Toggle* t = imaginationToggle.get()) ShowTab(false, t->isOn());
}

void SpeciaPanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->speciaPlayPressed.Add(this, eng::WeakBind(this, [](SpeciaPanel& p) {
                                 p.PanelState(true);
                                 // Paired with ChangeOpenPanel(-1) in ClosePanel;
                                 // PanelState(false) hides the panel without sending that.
                                 if (PanelManager* panels = PanelManager::Instance.get())
                                   panels->ChangeOpenPanel(1);
                               }));
}

void SpeciaPanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->speciaPlayPressed.Remove(this);
  BaseReward::OnDestroy();
}

eng::CanvasGroup* SpeciaPanel::group() const {
  if (canvasGroup) return canvasGroup.get();
  return GetComponent<eng::CanvasGroup>();
}

bool SpeciaPanel::shown() const {
  eng::CanvasGroup* g = group();
  // Both must hold, as ShowGroup sets them together; a panel without a group counts as hidden.
  return g && g->alpha() > 0 && g->blocksRaycasts();
}

void SpeciaPanel::ShowTab(bool storage, bool on) {
  ShowGroup((storage ? storageCanvas : imaginationCanvas).get(), on);
  if (eng::GameObject* title = (storage ? storageTitleObj : imaginationTitleObj).get())
    title->SetActive(on);
}

void SpeciaPanel::PanelState(bool state) {
  // Filled before the group becomes visible, so unlocks recorded since the last opening already
  // show on the cells.
  if (state) InitData();
  ShowGroup(group(), state);
  if (!state) return;
  // The player is about to pick a puzzle: have the connection ready when they do.
  LevelPackageDownload::WarmUp(
      LoadPuzzleLevelData::PackageAddress(game_settings::LevelPackageBaseUrl(GameSettings()), 0));
}

void SpeciaPanel::InitData() {
  if (specialItemData) {
    const auto& storage = specialItemData->StorageLevels;
    // Stops at the shorter list: 6 levels and 4 cells fill cells 0 to 3. With more cells than
    // levels, the extra cells keep their old content.
    for (size_t i = 0; i < storage.size() && i < storageCellItems.size(); ++i)
      if (StorageCellItem* cell = storageCellItems[i].get()) cell->Init(storage[i]);
    const auto& imagination = specialItemData->ImaginationLevels;
    for (size_t i = 0; i < imagination.size() && i < imaginationCellItems.size(); ++i)
      if (ImaginationCellItem* cell = imaginationCellItems[i].get()) cell->Init(imagination[i]);
  }
  RefreshBottomButton();
}

void SpeciaPanel::RefreshBottomButton() {
  GameDataManager* store = GameDataManager::Instance.get();
  // Counts 0 to 4 leave the button on; 5 or a missing store turns it off.
  if (eng::Button* b = bottomAdButton.get())
    b->SetInteractable(store && store->mossgateData.speciaLevelAdCount < kBottomAdvertLimit);
}

void SpeciaPanel::ClosePanel() {
  ShowGroup(group(), false);
  if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(-1);
}

void SpeciaPanel::OnClickBottomAd() {
  GameDataManager* store = GameDataManager::Instance.get();
  // The limit is checked here too, so the request does not rely on the button having been
  // refreshed.
  if (!store || store->mossgateData.speciaLevelAdCount >= kBottomAdvertLimit) return;
  ShowReward(RewardType::Five_Special);
}

void SpeciaPanel::RewardVideoCompleted(RewardType rewardType) {
  // Saved before RefreshBottomButton reads the count; otherwise the button would show the state
  // from before this view.
  if (GameDataManager* store = GameDataManager::Instance.get()) store->SaveSpeciaLevelAdData();
  BaseReward::RewardVideoCompleted(rewardType);
  // The fifth view switches the button off at once rather than on the next opening.
  RefreshBottomButton();
}
