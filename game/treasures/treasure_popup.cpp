/*
 * Shows the chest just collected, flies it to the treasure button while it shrinks, then resets
 * and hides the popup and runs the caller's action.
 */
#include "game/treasures/treasure_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/data/item_data.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/sprite_lookup.h"

void TreasurePopup::InitPanel(std::shared_ptr<TreasureItemData> record,
                              std::function<void()> action) {
  treasureItemData = std::move(record);
  if (treasureItemData)
    ShowSprite(icon.get(), ItemSprite(treasureItemData->icon, ItemType::Treasure));
  StartCoroutine(FlyToBox(std::move(action)));
}

eng::Routine TreasurePopup::FlyToBox(std::function<void()> action) {
  co_await eng::WaitForSeconds(kShowSeconds);
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::GetTreasure);
  if (eng::RectTransform* flying = item.get()) {
    const eng::Vec3 target = treasureIcon ? treasureIcon->position() : flying->position();
    // Not awaited: it lasts as long as the move below, so waiting for that one covers both.
    eng::Tweens::Scale(flying, 0.0f, kFlySeconds);
    co_await eng::Tweens::Move(flying, target, kFlySeconds);
  }
  // Fetched anew, since the object may have gone during the flight. It is put back to the centre
  // at full size because the next chest uses the same popup.
  if (eng::RectTransform* flying = item.get()) {
    flying->SetAnchoredPosition({0, 0});
    flying->SetLocalScale({1, 1, 1});
  }
  if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(-1);
  if (eng::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
  }
  // Comes last, and also runs when there was no picture to fly, so the caller's chest is released
  // either way.
  if (action) action();
}
