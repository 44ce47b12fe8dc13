#pragma once
// The pet-cat panel, opened by answering a capture event: the waiting strays on a three-place
// carousel (the chosen one in the centre), a stroke button (+2) and an advert stroke (+5).
//
// The capture event is put back as soon as the player strokes; when the advert stroke does not
// complete, the strays still wait, so the event is shown again for the player to answer.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
}
class EventItemData;
class PetCatItem;

class PetCatPanel : public BasePanel {
 public:
  static constexpr int kFondle = 2;
  static constexpr int kFondleAd = 5;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kSideScale = 0.8f;

  void InitPanel(EventItemData* item, std::function<void()> action);
  // Brings row `k` to the centre, the others round it.
  void Select(int k);
  void OnFondle();
  void OnFondleAd();
  // The row whose cat a stroke goes to; none when it shows no cat.
  PetCatItem* Selected() const;

  void RewardVideoCompleted(RewardType rewardType) override;
  void RewardVideoClosed(RewardType rewardType) override;
  void RewardVideoNotAvailable() override;

  std::vector<eng::Ref<PetCatItem>> catteryItems;
  eng::Ref<eng::Button> fondle_button, fondleAd_button;
  int index = 1;
  eng::Ref<EventItemData> eventItemData;
  std::vector<eng::Vec3> pos;

 protected:
  void Awake() override;

 private:
  // Puts the capture event back and takes its bubble off the home.
  void RecycleEvent();
  // The advert stroke ended without paying: the strays still wait, so their event comes back.
  void FondleAdFailed();
  bool fondleAdPending_ = false;
};
