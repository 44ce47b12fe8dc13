#pragma once
// Shows what a furniture piece gives (its perks) and sells it: a locked slot's first piece for
// stars, or a replacement piece for diamonds or a rewarded advert. The second form is opened
// from a row of the replacement panel, over it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/player/modifier_data.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng
class FurnitureData;
class FurnitureItemData;
class ReplaceGridItem;

class UnlockItemUIPanel : public BasePanel {
 public:
  // A locked slot for its star price; `action` runs once the panel is open.
  void Init(FurnitureData* slot, std::function<void()> action);
  // A replacement piece of the slot the replacement panel shows.
  void Init(ReplaceGridItem* row);
  void UnlockClick();
  void BuyClick();
  void AdClick();
  void ShowPropertyInfo();

  // Closing an already closed panel does nothing, so the open count stays true.
  void Close(CompleteEvent completeEvent = {}) override;
  void Open(CompleteEvent completeEvent = {}) override;
  void RewardVideoCompleted(RewardType type) override;

  eng::Ref<eng::Text> des_text;
  eng::Ref<eng::Text> costCount_text;
  eng::Ref<eng::UiImage> unlockItem_Image;
  eng::Ref<eng::UiImage> costIcon_image;
  eng::Ref<eng::Button> unlock_button;
  eng::Ref<eng::Button> ad_button;
  eng::Ref<eng::Button> buy_button;
  eng::Ref<eng::GameObject> unlock;
  eng::Ref<eng::GameObject> unlock_text;
  std::vector<eng::Ref<eng::GameObject>> propertyInfo;
  eng::Ref<ReplaceGridItem> currentReplaceGridItem;
  std::shared_ptr<FurnitureItemData> furnitureItemData;
  eng::Ref<FurnitureData> furnitureData;
  std::vector<ModifierTypeData> modifierTypeDatas;
  RewardItemData rewardItemData;

 protected:
  void Awake() override;

 private:
  void ShowItem(const FurnitureItemData& item);
  // Buttons hidden, the cost area shown: ready for the next opening.
  void ResetLook();
  void ShowCost(const char* verb, const std::string& amount, const std::string& icon, ItemType kind,
                eng::Button* button);

  bool open_ = false;
  // What an advert asked for from this panel pays for, even when it ends after the panels
  // closed (and the row is gone): the piece and the slot it was asked for.
  std::shared_ptr<FurnitureItemData> advertItem_;
  eng::Ref<FurnitureData> advertSlot_;
};
