#include "game/levels/find/finish_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/game_platform.h"
#include "game/base/scene_names.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/find_level_entry.h"
#include "game/levels/find/find_links.h"
#include "game/player/game_data_manager.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"

namespace {

GameDataManager* Store() {
  return GameDataManager::Instance.get();
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& go) {
  eng::GameObject* g = go.get();
  return g && g->activeSelf();
}

}  // namespace

int FinishPanel::GetLevelNum(LevelType type) {
  GameDataManager* store = Store();
  if (!store) return 0;
  switch (type) {
    case LevelType::Look:
      return store->currentLookLevel;
    case LevelType::Storage:
      return store->currentStorageLevel;
    case LevelType::Imagination:
      return store->currentImaginationLevel;
  }
  return 0;
}

std::string FinishPanel::FinishKey(LevelType type, int level) {
  return LevelTypeName(type) + std::to_string(level);
}

void FinishPanel::Awake() {
  BasePanel::Awake();
  if (eng::Button* b = nextButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::NextLevel));
  if (eng::Button* b = tryAgainButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::TryAgainLevel));
  if (eng::Button* b = closeButton.get())
    b->onClick.Add(this, eng::WeakBind(this, [](FinishPanel& p) { p.Close({}); }));
}

void FinishPanel::LevelWin(LevelType _levelType, float time) {
  SetShown(winPanel, true);
  SetShown(failPanel, false);
  find_links::PlaySoundEffect(SoundEffect::LevelWin);
  levelType = _levelType;
  if (levelType == LevelType::Look)
    if (GameDataManager* store = Store()) store->SetLookLevel();
  if (eng::Text* des = winDes.get()) {
    des->gameObject()->SetActive(levelType != LevelType::Look);
    if (levelSolt) des->SetText(levelSolt->levelDes);
  }
  CurrencySettlement();
  auto opened = eng::WeakBind(this, [](FinishPanel& p) {
    SetShown(p.finishParticle, true);
    if (TutorialManager* tutorial = TutorialManager::Instance.get())
      tutorial->TriggerTutorial(TriggerTutorialType::FindGameFinish);
  });
  OpenOnce(opened);
  TGAEvent::TrackEvent(
      "Succeed_Times_Level",
      AnalyticsDict{{"level_name", FinishKey(levelType, GetLevelNum(levelType))}, {"Time", time}});
}

void FinishPanel::CurrencySettlement() {
  GameDataManager* store = Store();
  int stars = 0;
  switch (levelType) {
    case LevelType::Look:
      stars = kLookStars;
      break;
    case LevelType::Storage:
    case LevelType::Imagination:
      stars = kOtherStars;
      break;
    default:
      find_links::RefreshCurrencies();
      return;
  }
  const std::string key = FinishKey(levelType, GetLevelNum(levelType));
  eng::PreferenceStore& prefs = GamePrefs();
  if (prefs.GetString(key) == kFinishedValue) {
    SetShown(reward, false);
    return;
  }
  prefs.SetString(key, kFinishedValue);
  SetShown(reward, true);
  if (eng::Text* count = rewardCount.get()) count->SetText("+" + std::to_string(stars));
  if (store) {
    store->SetStar(stars, DataSource::LevelFinish);
    if (levelType == LevelType::Look) store->SetLookLevel();
    if (levelType == LevelType::Storage)
      SetShown(nextAD, store->HasTidyUpLevel(store->currentStorageLevel + 1));
    if (levelType == LevelType::Imagination)
      SetShown(nextAD, store->HasDramaLevelUnlock(store->currentImaginationLevel + 1));
  }
  find_links::RefreshCurrencies();
}

void FinishPanel::LevelFial(LevelType _levelType) {
  SetShown(winPanel, false);
  SetShown(failPanel, true);
  find_links::PlaySoundEffect(SoundEffect::LevelFailed);
  levelType = _levelType;
  OpenOnce({});
  TGAEvent::TrackEvent("Fail_Level",
                       AnalyticsDict{{"LevelName", FinishKey(levelType, GetLevelNum(levelType))}});
}

void FinishPanel::OpenOnce(CompleteEvent opened) {
  // A win can follow a time-out while the loss is still on screen. The panel then changes its
  // view in place: opening it a second time would count it open twice and leave the home
  // camera frozen after the level.
  if (IsShown()) {
    if (opened) opened();
    return;
  }
  Open(std::move(opened));
}

void FinishPanel::TrackNextLevel() {
  TGAEvent::TrackEvent("click_nextlevel", AnalyticsDict{{"level_name", LevelTypeName(levelType)}});
}

void FinishPanel::ReplaceLevelScene(const std::string& sceneName, bool throughHome) {
  BasePanel::Close([sceneName, throughHome] {
    PanelManager* panels = PanelManager::Instance.get();
    if (!panels) return;
    panels->UnloadSceneAdditive(
        [sceneName] {
          if (PanelManager* p = PanelManager::Instance.get()) p->LoadSceneAdditive(sceneName);
        },
        throughHome);
  });
}

void FinishPanel::NextLevel() {
  GameDataManager* store = Store();
  if (!store) return;
  switch (levelType) {
    case LevelType::Look: {
      if (store->currentLookLevel + 1 > kLastFindLevel) return;
      if (!find_level_entry::PayFromResults()) {
        TrackNextLevel();
        return;
      }
      store->currentLookLevel += 1;
      ReplaceLevelScene(scene_names::kFindScene, false);
      TrackNextLevel();
      return;
    }
    case LevelType::Storage:
    case LevelType::Imagination: {
      const bool puzzle = levelType == LevelType::Storage;
      int& level = puzzle ? store->currentStorageLevel : store->currentImaginationLevel;
      level += 1;
      if (puzzle ? level > 3 : store->currentLookLevel > 3) return;
      if (Shown(nextAD)) {
        ShowReward(RewardType::Unlock_Storage);
        return;
      }
      ReplaceLevelScene(puzzle ? scene_names::kPuzzleScene : scene_names::kImaginationScene, true);
      TrackNextLevel();
      return;
    }
  }
}

void FinishPanel::TryAgainLevel() {
  GameDataManager* store = Store();
  if (!store) return;
  switch (levelType) {
    case LevelType::Look:
      if (!find_level_entry::PayFromResults()) return;
      ReplaceLevelScene(scene_names::kFindScene, false);
      return;
    case LevelType::Storage:
      ReplaceLevelScene(scene_names::kPuzzleScene, false);
      return;
    case LevelType::Imagination:
      ReplaceLevelScene(scene_names::kImaginationScene, false);
      return;
  }
}

void FinishPanel::Close(CompleteEvent) {
  eng::Ref<FinishPanel> self(this);
  BasePanel::Close([self] {
    if (FinishPanel* p = self.get()) {
      p->levelSolt.reset();
      SetShown(p->finishParticle, false);
    }
    if (PanelManager* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive({}, true);
  });
}

void FinishPanel::RewardVideoCompleted(RewardType rewardType) {
  BasePanel::RewardVideoCompleted(rewardType);
}

void FinishPanel::ShowInterstitial(InterstitialType) {
  // One listener however often this is asked: its first close notice takes it away.
  ADController::InterstitialClosedCallBack.Remove(this);
  ADController::InterstitialClosedCallBack.Add(
      this, eng::WeakBind(this, &FinishPanel::InterstitialVideoCompleted));
  eng::PreferenceStore& prefs = GamePrefs();
  int n = prefs.GetInt("inter_num", 0);
  prefs.SetInt("inter_num", n + 1);
  if (n % 4 == 3) {
    eng::LogError("插屏");
    if (ADMananger* ads = ADMananger::instance.get()) ads->ShowInterstitial();
  }
}

void FinishPanel::InterstitialVideoCompleted(InterstitialType) {
  ADController::InterstitialClosedCallBack.Remove(this);
}
