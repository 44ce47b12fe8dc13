#include "game/npc/merchant_gifts_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/item_data.h"
#include "game/ui/sprite_lookup.h"

void MerchantGiftsItem::InitItem(const RewardItemData& reward) {
  rewardItemData = reward;
  rewardItemData.SetNum();
  const ItemData* item = rewardItemData.reaward.get();
  // The row's picture box keeps every icon at one size, whatever size its picture was drawn at.
  ShowSprite(item_icon.get(), item ? ItemSprite(item->icon, item->itemType) : nullptr);
  if (item_name) item_name->SetText(item ? item->itemName : std::string());
  if (item_count) item_count->SetText("+" + std::to_string(rewardItemData.quantity));
  gameObject()->SetActive(true);
}
