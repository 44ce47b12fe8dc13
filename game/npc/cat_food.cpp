/*
 * Turns a press on a food toggle into one feeding of the cat in the details panel. Init copies the
 * saved stock into num; OnToggle then takes one piece from both num and the save, or asks for a
 * rewarded video when none is left and the food allows it. Both ways end in Feed, which passes on
 * the food's favourability, and Refresh, which redraws the count and the advert marker.
 */
#include "game/npc/cat_food.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/data/item_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/npc/cat_describe_panel.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/sprite_lookup.h"

void CatFood::Awake() {
  if (toggle) toggle->onValueChanged.Add(this, [this](bool on) { OnToggle(on); });
}

void CatFood::Init() {
  GameDataManager* store = GameDataManager::Instance.get();
  num = store && catFood ? store->GetSaveItemDataNum(ItemType::CatFood, catFood->saveId) : 0;
  if (catFood) ShowSprite(icon.get(), ItemSprite(catFood->icon, ItemType::CatFood));
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  Refresh();
}

void CatFood::Refresh() {
  if (ad) ad->SetActive(num <= 0 && catFood && catFood->canAd);
  if (foodNum) foodNum->SetText(std::to_string(num));
}

void CatFood::Feed() {
  PanelManager* panels = PanelManager::Instance.get();
  // catFood is read unchecked here because both callers return early when it is null.
  if (CatDescribePanel* details = panels ? panels->catDescribe_panel.get() : nullptr)
    details->Feeding(catFood->favorability);
}

void CatFood::OnToggle(bool on) {
  if (!on || !catFood) return;
  // Each choice is one feeding: the toggle springs back for the next.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  // Reported before the stock is looked at, so a choice with nothing left completes the step too.
  if (TutorialManager* tutorial = TutorialManager::Instance.get())
    tutorial->CompleteTutorial(kFeedTutorialStep);
  // With one piece left, num drops to 0, the cat is fed and Refresh can show the advert marker;
  // the next choice then takes the video branch.
  if (num > 0) {
    --num;
    if (SoundController* sound = SoundController::Instance.get())
      sound->PlaySoundEffect(SoundEffect::GetReward);
    if (GameDataManager* store = GameDataManager::Instance.get())
      store->ConsumeSaveData(ItemType::CatFood, catFood->saveId, 1);
    Feed();
    Refresh();
  } else if (catFood->canAd) {
    ShowReward(RewardType::Cat_Food);
  }
}

void CatFood::RewardVideoCompleted(RewardType rewardType) {
  BaseReward::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::Cat_Food || !catFood) return;
  Feed();
  Refresh();
}
