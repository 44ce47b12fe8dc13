#pragma once
// The results panel shared by every level kind: a win records progress and pays the
// first-completion stars once per level, a loss records nothing; both report to analytics and
// offer the next level, the same level again, or the way home. It lives in the main scene and
// is reused by every level; the level scene under it goes away when the player leaves it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/data/panel_data.h"
#include "game/levels/find/level_type.h"
#include "game/services/interstitial_type.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class FinishPanel : public BasePanel {
 public:
  static constexpr int kLastFindLevel = 90;
  static constexpr int kLookStars = 2;
  static constexpr int kOtherStars = 3;
  static constexpr const char* kFinishedValue = "finish";

  std::shared_ptr<LevelSlot> levelSolt;
  eng::Ref<eng::GameObject> winPanel, failPanel;
  eng::Ref<eng::GameObject> reward;
  eng::Ref<eng::Text> rewardCount;
  eng::Ref<eng::Text> winDes;
  eng::Ref<eng::GameObject> finishParticle;
  eng::Ref<eng::GameObject> nextAD;
  LevelType levelType = LevelType::Look;
  std::vector<uint8_t> bytes;
  std::string picName;
  // The special levels of both series (from the static data), which limit and describe the
  // puzzle and imagination levels that Next leads to.
  std::shared_ptr<SpecialItemData> specialLevels;
  // The panel's own buttons (bound when it is created).
  eng::Ref<eng::Button> nextButton, tryAgainButton, closeButton;
  // The photo's buttons, usable once the level's photo is there, and the line that says how
  // saving or sharing went.
  eng::Ref<eng::Button> saveButton, shareButton;
  eng::Ref<eng::Text> photoNotice;
  static constexpr float kNoticeSeconds = 2.0f;

  void LevelWin(LevelType _levelType, float time);
  void LevelFial(LevelType _levelType);
  void CurrencySettlement();
  void NextLevel();
  void TryAgainLevel();
  // The close button: hides the panel and goes home. The given completion action is not used.
  void Close(CompleteEvent completeEvent = {}) override;
  void Init(std::shared_ptr<LevelSlot> _levelSolt) { levelSolt = std::move(_levelSolt); }
  // An unlock asked for on Next records the level and plays it.
  void RewardVideoCompleted(RewardType rewardType) override;
  void RewardVideoClosed(RewardType rewardType) override;
  void ShowInterstitial(InterstitialType type);
  void InterstitialVideoCompleted(InterstitialType interType);
  // The photo's buttons: write the level's photo into the gallery folder / hand it to the share
  // sheet, with the player told how it went.
  void Save();
  void AndroidSave();
  void Share();
  void AndroidShare();

  // The scene's results panel, where a level hands its win or loss; nullptr (logged) without one.
  static FinishPanel* InScene();
  // The current level number of that kind in the player store (0 for any other value).
  static int GetLevelNum(LevelType type);
  // The preference key that marks a completed level: "Look7".
  static std::string FinishKey(LevelType type, int level);
  // The puzzle or imagination level Next leads to, or -1 past the series' last level (or for a
  // find result). The current level number is not changed.
  int NextSpecialLevel() const;
  // Whether that level of the current result's series is open.
  bool SpecialLevelOpen(int level) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Closes the panel and, once it is gone, swaps the level scene for `sceneName` (home mode in
  // between when `throughHome`).
  void ReplaceLevelScene(const std::string& sceneName, bool throughHome);
  void TrackNextLevel();
  void OpenOnce(CompleteEvent opened);
  // The badge on Next: shown while the level it leads to is still locked.
  void RefreshNextBadge();
  const std::vector<LevelSlot>* SpecialSlots(LevelType type) const;
  const LevelSlot* SpecialSlot(LevelType type, int level) const;
  // Leaves for `level` of the current result's series, through the home as a cell enters it.
  void PlaySpecialLevel(int level);
  // The level an unlock advert asked for on Next is waiting for (-1: none).
  int pendingUnlock_ = -1;
  // Takes the current photo into `bytes` and names it; false (logged) when there is none.
  bool TakePhoto();
  void Notice(const char* key, const char* fallback);
};
