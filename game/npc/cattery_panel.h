#pragma once
// The cattery: one row per nest of the static data, the owned nests first with the adopted cats
// living in them, then the nests for sale. Opened by the top bar's cattery button and by a tap
// on the cat home; its advert button gives the next nest for sale while the player owns no more
// than twelve.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
}
class CatteryItem;

class CatteryPanel : public BasePanel {
 public:
  static constexpr int kAdvertNestLimit = 12;

  // Fills the rows afresh and opens; `action` runs once the panel is open.
  void InitPanel(std::function<void()> action = {});
  void OnClickAd();
  // Shows or hides every row's cat picture (hidden while the details are open).
  void UpdateCat(bool show);
  // Nests the player owns now (free ones count).
  int OwnedNests() const;

  void Close(CompleteEvent completeEvent = {}) override;
  void RewardVideoCompleted(RewardType rewardType) override;

  std::vector<eng::Ref<CatteryItem>> catteryItems;
  eng::Ref<eng::Button> ad_button;

 protected:
  void Awake() override;
  void Start() override;
};
