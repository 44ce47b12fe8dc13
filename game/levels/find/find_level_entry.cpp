/*
 * Checks and takes the stamina cost of a find level and loads level scenes. EnterFromHome checks
 * at the tap but leaves closing, choosing, paying and loading to a callback passed to
 * SubtractPower, whereas PayFromResults checks and pays in one call and leaves the scene to its
 * caller. Both rely on EnoughStamina before Pay.
 */
#include "game/levels/find/find_level_entry.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/base/find_level_cost.h"
#include "game/base/scene_names.h"
#include "game/levels/find/find_links.h"
#include "game/levels/level_package_download.h"
#include "game/player/game_data_manager.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"

namespace find_level_entry {

namespace {

void ShowShortage(const std::function<void()>& showShortage) {
  if (showShortage)
    showShortage();
  else
    find_links::ShowCommonPrompt(ItemType::PhysicalPower);
}

// Pay does not check the balance; its callers test it first. The displays are redrawn after the
// payment so that they show what is left.
void Pay() {
  LevelPackageDownload::PayEntry(kFindLevelStamina);
  find_links::RefreshCurrencies();
}

}  // namespace

bool EnoughStamina() {
  GameDataManager* store = GameDataManager::Instance.get();
  // Exactly the cost is enough; a missing store counts as a shortage.
  if (store && store->GetPhysicalPower() >= kFindLevelStamina) return true;
  eng::LogInfo("体力不足 ~");
  return false;
}

bool EnterFromHome(int level, std::function<void()> closeAsker,
                   std::function<void()> showShortage) {
  if (!GameDataManager::Instance) return false;
  if (!EnoughStamina()) {
    ShowShortage(showShortage);
    return false;
  }
  eng::LogInfo("加载体力动画 ~");
  if (MainManager* main = MainManager::Instance.get())
    if (eng::GameObject* mask = main->mask.get()) mask->SetActive(true);
  // Stamina goes only after the animation, right before the scene loads.
  find_links::SubtractPower([level, close = std::move(closeAsker)] {
    eng::LogInfo("进入关卡 ~");
    if (close) close();
    if (MainManager* main = MainManager::Instance.get()) main->CloseMain();
    GameDataManager* store = GameDataManager::Instance.get();
    if (!store) return;
    store->currentLookLevel = level;
    Pay();
    if (PanelManager* panels = PanelManager::Instance.get())
      panels->LoadSceneAdditive(scene_names::kFindScene);
  });
  // True means the entry has begun, not that it is paid: with a top bar the callback waits for the
  // animation.
  return true;
}

bool PayFromResults() {
  if (!EnoughStamina()) {
    ShowShortage({});
    return false;
  }
  Pay();
  return true;
}

void EnterBigLevel() {
  eng::LogInfo("这里进入大图关卡 ~");
  if (MainManager* main = MainManager::Instance.get()) main->CloseMain();
  if (PanelManager* panels = PanelManager::Instance.get())
    panels->LoadSceneAdditive(scene_names::kFindBigScene);
}

}  // namespace find_level_entry
