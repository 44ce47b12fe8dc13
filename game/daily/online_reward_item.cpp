/*
 * Draws one stage in one of three looks and keeps canGet in step with it. Changes of look go
 * through Look with one flag set, so running, ready and collected do not show together.
 */
#include "game/daily/online_reward_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/data/item_data.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sprite_lookup.h"

void OnlineRewardItem::Show(int minutes) {
  // A stage without a reaward keeps the icon it already has.
  if (rewardItemData.reaward)
    ShowSprite(icon.get(),
               ItemSprite(rewardItemData.reaward->icon, rewardItemData.reaward->itemType));
  if (eng::Text* t = amountText.get()) t->SetText("x" + std::to_string(rewardItemData.quantity));
  if (eng::Text* t = minutesText.get())
    t->SetText(std::to_string(minutes) + game_prefabs::Text("online.minutes", "online.minutes"));
}

void OnlineRewardItem::Get(bool collected, bool running) {
  // Running wins over collected, should both be passed as true.
  if (running)
    Look(true, false, false);
  else if (collected)
    Look(false, false, true);
  else
    Look(false, true, false);
  canGet = !running && !collected;
}

void OnlineRewardItem::UnGetToGet() {
  Look(false, true, false);
  canGet = true;
}

void OnlineRewardItem::GetToAlreadyReceived() {
  Look(false, false, true);
  canGet = false;
}

void OnlineRewardItem::Look(bool running, bool ready, bool collected) {
  if (eng::GameObject* g = unGet.get()) g->SetActive(running);
  if (eng::GameObject* g = get.get()) g->SetActive(ready);
  if (eng::GameObject* g = alreadyReceived.get()) g->SetActive(collected);
}
