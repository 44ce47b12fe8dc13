#pragma once
// One level cell of the special-levels panel: the level's picture and name, a lock cover while
// the level is locked and, for the early levels, a button that opens it for an advert. Tapping
// an open cell closes the panel, plays the top bar's stamina animation (special levels cost no
// stamina) and enters the level. A locked cell cannot be entered: its own button is off.
#include <memory>

#include "engine/core/object.h"
#include "game/data/panel_data.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

class SpecialBaseItem : public BaseReward {
 public:
  int level_id = 0;
  eng::Ref<eng::Text> level_name;
  eng::Ref<eng::UiImage> level_sprite;
  // True when the level is open (the name is the store's).
  bool lockState = false;
  eng::Ref<eng::Button> self_button;
  eng::Ref<eng::GameObject> level_mask;
  eng::Ref<eng::Button> ADunlock_button;
  LevelSlot levelSlot;

  void Init(const LevelSlot& slot);
  // Reads the recorded unlock again and shows the cell accordingly.
  void RefreshUI();
  virtual void OnClickLevelItem();
  // The advert unlock button: asks for the series' unlock advert (early levels only).
  void OnClickUnlock();
  void RewardVideoCompleted(RewardType rewardType) override;

  // Whether this cell's level can be opened by an advert at all.
  bool AdvertUnlockable() const { return level_id >= 0 && level_id <= LastAdvertLevel(); }

 protected:
  void Awake() override;
  virtual void ShowNumber() {}
  virtual bool RecordedOpen(int level) const = 0;
  virtual void RecordOpen(int level) = 0;
  virtual RewardType UnlockPurpose() const = 0;
  virtual int LastAdvertLevel() const = 0;
  // After the stamina animation: the level's scene is asked for. False when it could not be
  // (the home then takes input again).
  virtual bool EnterLevel() = 0;

 private:
  void ShowLockState();
  // The slot the results panel shows the description of.
  void HandSlotToResults() const;
};
