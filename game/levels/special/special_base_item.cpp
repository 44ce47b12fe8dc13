/*
 * Runs one level cell from filling to entry. Init copies the slot and derives lockState, and
 * ShowLockState turns that flag into cover, advert button and tap state. A finished unlock advert
 * is recorded through the subclass, then RefreshUI reads the record back. A tap on an open cell
 * closes the panel, blocks the home and enters the level from the SubtractPower callback.
 */
#include "game/levels/special/special_base_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sprite_lookup.h"

namespace {

void SetHomeBlocked(bool on) {
  if (MainManager* main = MainManager::Instance.get())
    if (eng::GameObject* mask = main->mask.get()) mask->SetActive(on);
}

}  // namespace

void SpecialBaseItem::Awake() {
  if (eng::Button* b = self_button.get())
    b->onClick.Add(this, eng::WeakBind(this, [](SpecialBaseItem& c) { c.OnClickLevelItem(); }));
  if (eng::Button* b = ADunlock_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &SpecialBaseItem::OnClickUnlock));
}

void SpecialBaseItem::Init(const LevelSlot& slot) {
  levelSlot = slot;
  level_id = slot.id;
  if (eng::Text* t = level_name.get()) t->SetText(slot.name);
  if (eng::UiImage* img = level_sprite.get())
    if (!slot.sprite.empty()) ShowSprite(img, LookupSprite(slot.sprite));
  ShowNumber();
  // The slot's lockState has the opposite sense: true means locked there. From level 1 on only the
  // record counts, so id 2 with an open slot but no record still shows locked.
  lockState = level_id > 0 ? RecordedOpen(level_id) : !slot.lockState;
  ShowLockState();
}

void SpecialBaseItem::RefreshUI() {
  lockState = RecordedOpen(level_id);
  // The first level of a series is open by its slot alone.
  if (level_id <= 0 && !levelSlot.lockState) lockState = true;
  ShowLockState();
}

void SpecialBaseItem::ShowLockState() {
  if (eng::GameObject* mask = level_mask.get()) mask->SetActive(!lockState);
  // A level no advert can open shows only its cover: an advert button there would do nothing.
  if (eng::Button* ad = ADunlock_button.get())
    ad->gameObject()->SetActive(!lockState && AdvertUnlockable());
  if (eng::Button* self = self_button.get()) self->SetInteractable(lockState);
}

void SpecialBaseItem::OnClickUnlock() {
  if (lockState || !AdvertUnlockable()) return;
  ShowReward(UnlockPurpose());
}

void SpecialBaseItem::RewardVideoCompleted(RewardType rewardType) {
  BaseReward::RewardVideoCompleted(rewardType);
  // A reward for another purpose still reaches the base class but must not open this level.
  if (rewardType != UnlockPurpose()) return;
  RecordOpen(level_id);
  RefreshUI();
}

void SpecialBaseItem::HandSlotToResults() const {
  PanelManager* panels = PanelManager::Instance.get();
  // Hands over a copy of the slot, so a later Init of this cell leaves the results panel's slot as
  // it was.
  if (FinishPanel* results = panels ? panels->finish_panel.get() : nullptr)
    results->Init(std::make_shared<LevelSlot>(levelSlot));
}

void SpecialBaseItem::OnClickLevelItem() {
  if (!lockState) return;
  if (SpeciaPanel* panel = SpeciaPanel::Instance.get()) panel->ClosePanel();
  eng::LogInfo("加载体力动画 ~");
  // Blocked before the animation starts, so the home takes no input while it runs. This cell lifts
  // the block only when EnterLevel returns false.
  SetHomeBlocked(true);
  find_links::SubtractPower(eng::WeakBind(this, [](SpecialBaseItem& c) {
    eng::LogInfo("进入关卡 ~");
    c.HandSlotToResults();
    if (!c.EnterLevel()) SetHomeBlocked(false);
  }));
}
