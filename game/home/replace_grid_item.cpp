/*
 * Runs one row of the replacement panel. InitItem gives it a piece and RefreshUI redraws it from
 * the save, deciding whether it is owned. The toggle then leads either to ReplacePanel, which puts
 * the piece in the slot, or to the sale panel. Switching the toggle on from code takes the same
 * path as a tap, so the order of steps in RefreshUI matters.
 */
#include "game/home/replace_grid_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/data/furniture_item_data.h"
#include "game/home/home_sprites.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/sprite_lookup.h"

void ReplaceGridItem::Awake() {
  if (info) info->onClick.Add(this, [this] { ShowDetails(); });
  if (clickToggle) {
    // The toggle group is sought on the direct parent, so the row must already be in its container
    // when it wakes.
    eng::Transform* container = transform()->parent();
    if (auto* group =
            container ? container->gameObject()->GetComponent<eng::ToggleGroup>() : nullptr)
      clickToggle->SetGroup(group);
    // Switched off silently and before the listener is added, so waking a row never counts as a
    // choice.
    clickToggle->SetIsOnWithoutNotify(false);
    clickToggle->onValueChanged.Add(this, [this](bool on) { OnToggle(on); });
  }
}

void ReplaceGridItem::ShowDetails() {
  PanelManager* panels = PanelManager::Instance.get();
  if (UnlockItemUIPanel* sale = panels ? panels->unlockItemUI_panel.get() : nullptr)
    sale->Init(this);
}

void ReplaceGridItem::OnToggle(bool on) {
  // Switching off is ignored: it happens to the old row when another in the group is chosen.
  if (!on || !skinItem) return;
  if (!isUnlock) {
    ShowDetails();
    return;
  }
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::ReplaceFurniture);
  PanelManager* panels = PanelManager::Instance.get();
  if (ReplacePanel* replace = panels ? panels->replace_panel.get() : nullptr)
    replace->ReplaceFurnitureSkin(skinItem);
}

void ReplaceGridItem::InitItem(std::shared_ptr<FurnitureItemData> item, bool use) {
  skinItem = std::move(item);
  isUnlock = false;
  RefreshUI(use);
}

void ReplaceGridItem::RefreshUI(bool use) {
  if (!skinItem) return;
  // Every mark is cleared first, because a refresh can turn an unowned row into an owned one and
  // its old price must go.
  if (diamondCost_object) diamondCost_object->SetActive(false);
  if (AD_object) AD_object->SetActive(false);
  if (useObj) useObj->SetActive(false);
  if (equipBG) equipBG->SetColor(eng::Color::White());
  GameDataManager* store = GameDataManager::Instance.get();
  // Without a data manager the piece counts as not owned.
  isUnlock = store && store->GetSaveItemDataNum(ItemType::Furniture, skinItem->saveId) > 0;
  if (isUnlock) {
    if (equipBG) equipBG->SetColor(unlockColor);
    // Each owned row jumps to the front, so owned rows end up in reverse order: from A, B, C with
    // A and C owned, the list reads C, A, B.
    transform()->SetAsFirstSibling();
    if (use) {
      // This fires OnToggle, which applies the piece. isUnlock must be set by now, or the row
      // would open the sale panel instead.
      if (clickToggle) clickToggle->SetIsOn(true);
      if (useObj) useObj->SetActive(true);
    }
  } else {
    const RewardItemData& cost = skinItem->expenditure;
    const ItemType kind = cost.reaward ? cost.reaward->itemType : ItemType::None;
    if (kind == ItemType::AD && AD_object) {
      AD_object->SetActive(true);
    } else if (kind == ItemType::Diamond && diamondCost_object) {
      diamondCost_object->SetActive(true);
      if (auto* amount = diamondCost_object->GetComponentInChildren<eng::Text>(true))
        amount->SetText(std::to_string(cost.quantity));
    }
  }
  // The icon made for the interface is preferred; the plain one stands in when it is empty.
  const std::string& picture = skinItem->uiIcon.empty() ? skinItem->icon : skinItem->uiIcon;
  ShowSprite(itemImage.get(), home_sprites::Get(picture));
  if (itemName) itemName->SetText(skinItem->itemName);
}
