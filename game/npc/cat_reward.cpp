/*
 * Takes one milestone row from not reached to claimable to claimed. Init sets the row up for a cat
 * from the stored claim, UpdateReward makes it claimable once the favourability is high enough,
 * and OnClick claims and pays it, then has the details panel refresh. The details panel reads
 * canGet and isGet as well; these methods leave at most one of them set.
 */
#include "game/npc/cat_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/game_platform.h"
#include "game/data/item_data.h"
#include "game/npc/cat_describe_panel.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sa_util.h"
#include "game/ui/sprite_lookup.h"

void CatReward::Awake() {
  if (feedButton) feedButton->onClick.Add(this, eng::WeakBind(this, &CatReward::OnClick));
}

void CatReward::Init(const std::string& name) {
  catName = name;
  // A cat named "Momo" and a threshold of 50 give the key "Momo50". Changing a threshold therefore
  // changes the key, and claims stored under the old one no longer count.
  key_ = catName + std::to_string(catRawardData.num);
  // The row is reused from cat to cat, so a pulse left by the last one is stopped first.
  StopPulse();
  canGet = false;
  isGet = GamePrefs().HasKey(key_);
  gameObject()->SetActive(!isGet);
  const RewardItemData& line = catRawardData.rewardItem;
  if (line.reaward) ShowSprite(icon.get(), ItemSprite(line.reaward->icon, line.reaward->itemType));
  if (amountText) amountText->SetText("x" + std::to_string(line.quantity));
  if (numText) numText->SetText(std::to_string(catRawardData.num));
}

void CatReward::UpdateReward(int favorability) {
  // Reaching the threshold exactly is enough: for 50, a value of 49 returns and 50 goes on.
  // Checking canGet keeps later feedings from starting a second pulse.
  if (isGet || canGet || favorability < catRawardData.num) return;
  SAUtil::DoScaleLoops(transform());
  canGet = true;
}

void CatReward::StopPulse() {
  SAUtil::StopTweens(transform());
  transform()->SetLocalScale(eng::Vec3::One());
}

void CatReward::OnClick() {
  if (!canGet) return;
  // Cleared first, so a second press returns at the check above.
  canGet = false;
  StopPulse();
  // Stored as claimed before it is paid: a game killed in between cannot pay it twice.
  isGet = true;
  GamePrefs().SetString(key_, "true");
  RewardItemData line = catRawardData.rewardItem;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetRewardItemData(line, DataSource::Cat_Rewards);
  if (DropRewardManager* drops = DropRewardManager::Instance.get())
    drops->CreateRewardUI(line, transform()->position());
  PanelManager* panels = PanelManager::Instance.get();
  CatDescribePanel* details = panels ? panels->catDescribe_panel.get() : nullptr;
  if (canUnlockProperty && details) details->UnlockProperty();
  // Runs after isGet is set, so the perk text stays visible although canGet is now false.
  if (details) details->CheckReward();
}
