#pragma once
// One gift row of the merchant's panel: the item's icon, its name and the amount the row rolled.
// The row keeps its rolled line, so what is paid is what was shown.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/reward_item_data.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

class MerchantGiftsItem : public eng::Component {
 public:
  // Rolls the amount and its bonus, then shows icon, name and "+amount" (the bonus is paid but
  // not shown) and switches the row on.
  void InitItem(const RewardItemData& reward);

  RewardItemData rewardItemData;
  eng::Ref<eng::UiImage> item_icon;
  eng::Ref<eng::Text> item_name;
  eng::Ref<eng::Text> item_count;
};
