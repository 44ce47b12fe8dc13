#pragma once
// The travelling merchant's gifts: a fixed gift and two different random ones from its pool, all
// paid, as shown, for one rewarded advert. However the panel closes, the visit ends: its
// completion runs once and the merchant leaves; closed without the advert it pays nothing.
//
// A pool of fewer than two gifts shows only the rows it can fill.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng
class MerchantData;
class MerchantGiftsItem;

class MerchantGiftsPanel : public BasePanel {
 public:
  // Shows the merchant and its gifts and opens; `action` runs when the panel closes. Asked again
  // while open (the B developer key), the rows are rolled afresh in place.
  void InitPanel(std::shared_ptr<MerchantData> record, std::function<void()> action);
  // The scene's gift panel opened for `record`. Without a panel in the scene the visit cannot be
  // answered: that is logged and `onDone` runs at once, so the merchant does not wait forever.
  static void OpenFor(std::shared_ptr<MerchantData> record, std::function<void()> onDone);
  // Asks for the rewarded advert that pays the gifts.
  void GetClick();

  void Open(CompleteEvent completeEvent = {}) override;
  // Also ends the visit: `complete` runs (once), the merchant's picture hides.
  void Close(CompleteEvent completeEvent = {}) override;
  void RewardVideoCompleted(RewardType type) override;
  bool IsOpen() const { return open_; }

  std::shared_ptr<MerchantData> merchantData;
  // Row 0 the fixed gift, rows 1 and 2 the random ones.
  std::vector<eng::Ref<MerchantGiftsItem>> merchantGiftsList;
  eng::Ref<eng::Text> roleName;
  eng::Ref<eng::UiImage> roleSkinRenderer;
  // The merchant standing over the panel, shown only while it is open.
  eng::Ref<eng::UiImage> roleSprite;
  eng::Ref<eng::Button> getButton;
  std::function<void()> complete;
  // What the advert pays: the random gifts, then the fixed one, as the rows rolled them.
  std::vector<RewardItemData> rewardItemDatas;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowRow(size_t row, const RewardItemData* reward);
  void PayGifts();

  bool open_ = false;
};
