/*
 * Shows one target of the strip: InitItem resets the cell for a new item, and FindComplete marks
 * it found once the picture has landed.
 */
#include "game/levels/find/top_scrap_item.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

void TopScrapItem::InitItem(std::shared_ptr<eng::Sprite> sprite, const std::string& name) {
  Unlock = false;
  isShowTips = false;
  landed_ = false;
  gameObject()->SetActive(true);
  itemName = name;
  if (auto* label = itemName_text.get()) label->SetText(name);
  if (auto* img = itemImage.get()) {
    img->SetSprite(sprite);
    img->SetPreserveAspect(true);
    // Without a sprite the image object is hidden, so no blank graphic shows.
    img->gameObject()->SetActive(sprite != nullptr);
  }
}

void TopScrapItem::FindComplete(std::shared_ptr<eng::Sprite> sprite, const std::string& name) {
  landed_ = true;
  if (auto* bg = background.get())
    if (finishImage) bg->SetSprite(finishImage);
  // A null sprite or an empty name leaves what InitItem set; ScrapItem passes both that way on
  // landing.
  if (sprite)
    if (auto* img = itemImage.get()) img->SetSprite(std::move(sprite));
  if (!name.empty())
    if (auto* label = itemName_text.get()) label->SetText(name);
}
