/*
 * Hands a list of reward lines to the store and then shows them. OnEnter grants first, fills the
 * row with frames and schedules Open, which plays the sound and switches the effect on. The grant
 * does not depend on the display, so a missing row stops only the frames and the opening.
 */
#include "game/rewards/award_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/item_data.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/reward_frame.h"
#include "game/ui/sound_controller.h"
#include "game/ui/sprite_lookup.h"

void AwardPanel::OnEnter(std::vector<RewardItemData> awards, float time) {
  awardItems = std::move(awards);
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetRewardItemDatas(awardItems, DataSource::None);
  eng::Transform* row = countTran.get();
  if (!row) return;
  // An earlier, longer list may have left more frames than are needed now, so all are hidden
  // before filling.
  for (eng::Transform* child : row->children()) child->gameObject()->SetActive(false);
  for (size_t i = 0; i < awardItems.size(); ++i) {
    RewardFrame* frame = nullptr;
    if (static_cast<int>(i) < row->childCount())
      frame = row->GetChild(static_cast<int>(i))->gameObject()->GetComponent<RewardFrame>();
    else if (reward_frame)
      if (eng::GameObject* made = reward_frame.build(row))
        frame = made->GetComponent<RewardFrame>();
    if (!frame) continue;
    const RewardItemData& line = awardItems[i];
    frame->Init(line.reaward ? ItemSprite(line.reaward->icon, line.reaward->itemType) : nullptr,
                std::to_string(line.quantity));
  }
  Invoke("Open", time, [this] { Open({}); });
}

void AwardPanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(::SoundEffect::GetReward);
  if (eng::GameObject* effect = particle.get()) effect->SetActive(true);
}
