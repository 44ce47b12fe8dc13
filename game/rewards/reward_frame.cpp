/*
 * Fills a reward cell with its picture and text, then activates it, leaving the text out when no
 * label is set.
 */
#include "game/rewards/reward_frame.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/sprite_lookup.h"

void RewardFrame::Init(std::shared_ptr<eng::Sprite> icon, const std::string& text) {
  ShowSprite(itemImage.get(), std::move(icon));
  if (eng::Text* label = itemText.get()) label->SetText(text);
  gameObject()->SetActive(true);
}
