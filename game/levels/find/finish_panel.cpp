/*
 * Shows how a level ended, pays for a first completion and sends the player on. LevelWin and
 * LevelFial store the level kind before anything else reads it; the settlement, the badge, the
 * buttons and the analytics then combine it with the current level number from the player store.
 * The ways out close the panel first and touch the level scene only from the close callback. A
 * locked special level takes a detour: NextLevel parks its number in pendingUnlock_, and the
 * advert's reward callback unlocks and plays it. Saving and sharing work on a copy of the captured
 * photo.
 */
#include "game/levels/find/finish_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/scene_names.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/find_level_entry.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/photo_file.h"
#include "game/levels/puzzle/puzzle_entry.h"
#include "game/levels/special/special_links.h"
#include "game/player/game_data_manager.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"

namespace {

// May be null, so callers test the result before using it.
GameDataManager* Store() {
  return GameDataManager::Instance.get();
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// Callers must test the result: it is null both without a panel manager and when the manager holds
// no results panel.
FinishPanel* FinishPanel::InScene() {
  PanelManager* panels = PanelManager::Instance.get();
  FinishPanel* panel = panels ? panels->finish_panel.get() : nullptr;
  if (!panel) eng::LogError("No results panel in the scene");
  return panel;
}

int FinishPanel::GetLevelNum(LevelType type) {
  GameDataManager* store = Store();
  if (!store) return 0;
  // Each kind keeps its own counter, so switching between series does not disturb the progress of
  // another one.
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

// The same string is the stored completion mark and the level name in analytics, so changing its
// format would make finished levels pay their stars again.
std::string FinishPanel::FinishKey(LevelType type, int level) {
  return LevelTypeName(type) + std::to_string(level);
}

// Each button is optional: one that is not set in the scene is skipped. The handlers are bound
// weakly to the panel.
void FinishPanel::Awake() {
  BasePanel::Awake();
  if (eng::Button* b = nextButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::NextLevel));
  if (eng::Button* b = tryAgainButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::TryAgainLevel));
  if (eng::Button* b = closeButton.get())
    b->onClick.Add(this, eng::WeakBind(this, [](FinishPanel& p) { p.Close({}); }));
  if (eng::Button* b = saveButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::Save));
  if (eng::Button* b = shareButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &FinishPanel::Share));
  if (eng::Text* notice = photoNotice.get()) notice->gameObject()->SetActive(false);
}

void FinishPanel::Update() {
  // The photo is encoded off the frame: its buttons wait for it.
  Capture* capture = Capture::Instance.get();
  // An empty byte array means that no photo is ready. SetInteractable is called only when the
  // state really changes, not on every frame.
  const bool ready = capture && !capture->bytes.empty();
  for (const eng::Ref<eng::Button>& ref : {saveButton, shareButton})
    if (eng::Button* b = ref.get(); b && b->interactable() != ready) b->SetInteractable(ready);
}

// Copies the photo, so what is saved or shared no longer depends on the capture object. The name
// is made anew on each call, so two saves of one photo ask for a fresh name each time.
bool FinishPanel::TakePhoto() {
  Capture* capture = Capture::Instance.get();
  bytes = capture ? capture->bytes : std::vector<uint8_t>{};
  picName = photo_file::PhotoNameNow();
  if (bytes.empty()) {
    eng::LogError("Capture byte array is null ! ");
    return false;
  }
  return true;
}

void FinishPanel::Notice(const char* key, const char* fallback) {
  eng::Text* notice = photoNotice.get();
  if (!notice) return;
  notice->SetText(game_prefabs::Text(key, fallback));
  notice->gameObject()->SetActive(true);
  // The delayed call looks the label up again through its own reference instead of keeping the raw
  // pointer for the whole delay.
  eng::Ref<eng::Text> ref(notice);
  Invoke("HidePhotoNotice", kNoticeSeconds, [ref] {
    if (eng::Text* t = ref.get()) t->gameObject()->SetActive(false);
  });
}

void FinishPanel::Save() {
  if (TakePhoto()) AndroidSave();
}

void FinishPanel::AndroidSave() {
  const std::string folder = game_settings::GalleryFolder(GameSettings());
  photo_file::Saved saved = photo_file::SavePhoto(folder, picName, bytes);
  // A failure ends here, after the player is told, so the analytics event counts only photos that
  // were written.
  if (!saved.ok) {
    eng::LogError("保存失败: " + saved.error);
    Notice("photo.saveFailed", "保存失败");
    return;
  }
  eng::LogInfo("已保存: " + saved.path);
  Notice("photo.saved", "已保存");
  TGAEvent::TrackEvent("shareandsave",
                       AnalyticsDict{{"trigger_scene", LevelTypeName(levelType) + "_save"}});
}

void FinishPanel::Share() {
  if (TakePhoto()) AndroidShare();
}

void FinishPanel::AndroidShare() {
  ADMananger* ads = ADMananger::instance.get();
  // A missing advert manager and a refused share end the same way: the player sees the failure
  // notice and no event is sent.
  if (!ads || !ads->ShareAndroid(picName, bytes)) {
    Notice("photo.shareFailed", "分享失败");
    return;
  }
  TGAEvent::TrackEvent("shareandsave",
                       AnalyticsDict{{"trigger_scene", LevelTypeName(levelType) + "_share"}});
}

void FinishPanel::LevelWin(LevelType _levelType, float time) {
  SetShown(winPanel, true);
  SetShown(failPanel, false);
  find_links::PlaySoundEffect(SoundEffect::LevelWin);
  // Must be set before the slot lookup, the settlement and the badge below, which all read it.
  levelType = _levelType;
  if (levelType == LevelType::Look)
    if (GameDataManager* store = Store()) store->SetLookLevel();
  // The description is the level's own, whichever way the level was entered.
  if (const LevelSlot* slot = SpecialSlot(levelType, GetLevelNum(levelType)))
    levelSolt = std::make_shared<LevelSlot>(*slot);
  if (eng::Text* des = winDes.get()) {
    // Find levels have no description line. For the other kinds the text comes from the slot
    // copied above or, if none matched, from one already held.
    des->gameObject()->SetActive(levelType != LevelType::Look);
    if (levelSolt) des->SetText(levelSolt->levelDes);
  }
  // Runs before the panel opens, so the reward line is already right when it appears.
  CurrencySettlement();
  RefreshNextBadge();
  // Held back until the panel is open, so the particles and the tutorial step do not start on a
  // hidden panel.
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

// Pays stars at most once per level, using the stored completion mark. Winning find level 7 for
// the first time stores "finish" under "Look7", shows "+2" and adds two stars; winning it again
// only hides the reward.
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
    // Any other kind pays nothing and leaves no mark.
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
  }
  find_links::RefreshCurrencies();
}

void FinishPanel::LevelFial(LevelType _levelType) {
  SetShown(winPanel, false);
  SetShown(failPanel, true);
  find_links::PlaySoundEffect(SoundEffect::LevelFailed);
  levelType = _levelType;
  // The empty event means that nothing more happens once the panel is open: no particles and no
  // tutorial step.
  OpenOnce({});
  TGAEvent::TrackEvent("Fail_Level",
                       AnalyticsDict{{"LevelName", FinishKey(levelType, GetLevelNum(levelType))}});
}

void FinishPanel::OpenOnce(CompleteEvent opened) {
  // A win can follow a time-out while the loss is still on screen. The panel then changes its
  // view in place: opening it a second time would count it open twice and leave the home
  // camera frozen after the level.
  if (IsShown()) {
    // The panel is already open, so the action runs at once instead of waiting for an opening that
    // will not come.
    if (opened) opened();
    return;
  }
  Open(std::move(opened));
}

void FinishPanel::TrackNextLevel() {
  TGAEvent::TrackEvent("click_nextlevel", AnalyticsDict{{"level_name", LevelTypeName(levelType)}});
}

// Loading is nested in the unload callback, which keeps the old and new level scenes from
// overlapping. The callbacks capture plain values and look the manager up again, so they do not
// rely on this panel.
void FinishPanel::ReplaceLevelScene(const std::string& sceneName, bool throughHome) {
  // Calls the base version on purpose: this class's own Close would also send the player home.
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
      // With the last level at 90, a press on level 90 gives 91 and does nothing, while level 89
      // can still move on.
      if (store->currentLookLevel + 1 > kLastFindLevel) return;
      // Payment comes before the level number changes, so a refused payment leaves Try again
      // pointing at the same level.
      if (!find_level_entry::PayFromResults()) {
        TrackNextLevel();
        return;
      }
      // Must change before the scene is replaced, as the new scene is loaded by name only and gets
      // no level number.
      store->currentLookLevel += 1;
      ReplaceLevelScene(scene_names::kFindScene, false);
      TrackNextLevel();
      return;
    }
    case LevelType::Storage:
    case LevelType::Imagination: {
      // The level number changes only when the next level is really played: a blocked press
      // must not skip a level, nor make Try again replay another one.
      const int next = NextSpecialLevel();
      // There is no slot after the last level of a series, so the press is ignored.
      if (next < 0) return;
      if (!SpecialLevelOpen(next)) {
        // Remembers which level the advert is for; RewardVideoCompleted reads it back when the
        // reward arrives.
        pendingUnlock_ = next;
        ShowReward(RewardType::Unlock_Storage);
        return;
      }
      PlaySpecialLevel(next);
      return;
    }
  }
}

const std::vector<LevelSlot>* FinishPanel::SpecialSlots(LevelType type) const {
  if (!specialLevels) return nullptr;
  if (type == LevelType::Storage) return &specialLevels->StorageLevels;
  if (type == LevelType::Imagination) return &specialLevels->ImaginationLevels;
  return nullptr;
}

// The result points into the shared level list, so callers that keep a slot make their own copy.
const LevelSlot* FinishPanel::SpecialSlot(LevelType type, int level) const {
  if (const std::vector<LevelSlot>* slots = SpecialSlots(type))
    for (const LevelSlot& s : *slots)
      if (s.id == level) return &s;
  return nullptr;
}

int FinishPanel::NextSpecialLevel() const {
  const int next = GetLevelNum(levelType) + 1;
  return SpecialSlot(levelType, next) ? next : -1;
}

bool FinishPanel::SpecialLevelOpen(int level) const {
  GameDataManager* store = Store();
  if (!store) return false;
  // Levels numbered zero or below take their lock from the static data when a slot exists; the
  // others ask the player store.
  if (level <= 0)
    if (const LevelSlot* slot = SpecialSlot(levelType, level)) return !slot->lockState;
  return levelType == LevelType::Storage ? store->HasTidyUpLevel(level)
                                         : store->HasDramaLevelUnlock(level);
}

void FinishPanel::RefreshNextBadge() {
  const bool special = levelType == LevelType::Storage || levelType == LevelType::Imagination;
  const int next = special ? NextSpecialLevel() : -1;
  // The range test comes first, so -1 never reaches the lock check.
  SetShown(nextAD, next >= 0 && !SpecialLevelOpen(next));
}

void FinishPanel::PlaySpecialLevel(int level) {
  GameDataManager* store = Store();
  if (!store) return;
  const bool puzzle = levelType == LevelType::Storage;
  (puzzle ? store->currentStorageLevel : store->currentImaginationLevel) = level;
  if (const LevelSlot* slot = SpecialSlot(levelType, level))
    levelSolt = std::make_shared<LevelSlot>(*slot);
  // Reported here rather than on the press, so a press that only led to an advert is not counted
  // until the level is played.
  TrackNextLevel();
  BasePanel::Close([level, puzzle] {
    PanelManager* panels = PanelManager::Instance.get();
    if (!panels) return;
    // Through the home view and in again the way the level's cell enters it, so the home is
    // hidden under the next level.
    panels->UnloadSceneAdditive(
        [level, puzzle] {
          if (puzzle)
            puzzle_entry::EnterPuzzleLevel(level);
          else
            special_links::EnterImaginationLevel(level);
        },
        true);
  });
}

// Leaves the level number alone and reloads the scene of the same kind. Only find levels ask for
// payment first.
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
  // The slot and particles are cleared only if the panel still exists after closing, but the trip
  // home goes ahead either way.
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
  const int level = pendingUnlock_;
  // Cleared before any check, so one request can unlock at most one level, and a reward of another
  // type drops it too.
  pendingUnlock_ = -1;
  GameDataManager* store = Store();
  if (rewardType != RewardType::Unlock_Storage || level < 0 || !store) return;
  if (levelType == LevelType::Storage)
    store->SetTidyUpLevel(level);
  else if (levelType == LevelType::Imagination)
    store->SetDramaLevelUnlock(level);
  else
    return;
  // Comes after the unlock is stored, so the level is already open when it is entered.
  PlaySpecialLevel(level);
}

void FinishPanel::RewardVideoClosed(RewardType rewardType) {
  // Without a pending level, a later reward has nothing to unlock.
  pendingUnlock_ = -1;
  BasePanel::RewardVideoClosed(rewardType);
}

void FinishPanel::ShowInterstitial(InterstitialType) {
  // One listener however often this is asked: its first close notice takes it away.
  ADController::InterstitialClosedCallBack.Remove(this);
  ADController::InterstitialClosedCallBack.Add(
      this, eng::WeakBind(this, &FinishPanel::InterstitialVideoCompleted));
  eng::PreferenceStore& prefs = GamePrefs();
  int n = prefs.GetInt("inter_num", 0);
  prefs.SetInt("inter_num", n + 1);
  // The counter is stored across calls and read before it is raised, so the values 3, 7 and 11
  // show an advert: every fourth request.
  if (n % 4 == 3) {
    eng::LogError("插屏");
    if (ADMananger* ads = ADMananger::instance.get()) ads->ShowInterstitial();
  }
}

void FinishPanel::InterstitialVideoCompleted(InterstitialType) {
  ADController::InterstitialClosedCallBack.Remove(this);
}
