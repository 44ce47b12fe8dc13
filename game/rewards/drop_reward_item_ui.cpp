/*
 * Sends a pooled icon along a curve from its current position to the counter for its kind of item.
 * Init starts the flight, and its completion returns the icon to the pool and then reports the
 * amount. The caller must set the position before Init.
 */
#include "game/rewards/drop_reward_item_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/ui_image.h"
#include "game/data/item_data.h"
#include "game/ui/sa_util.h"
#include "game/ui/sprite_lookup.h"
#include "game/ui/top_canvas_manager.h"
#include "game/util/scene_object_pool.h"

void DropRewardItemUI::Init(const RewardItemData& line) {
  ItemData = line;
  const ItemType kind = line.reaward ? line.reaward->itemType : ItemType::None;
  ShowSprite(icon.get(), line.reaward ? ItemSprite(line.reaward->icon, kind) : nullptr);
  TopCanvasManager* bar = TopCanvasManager::Instance.get();
  // Without a top bar the icon has no counter to reach, so it ends where it began.
  const eng::Vec3 target = bar ? bar->GetEndPos(kind) : transform()->position();
  const eng::Vec3 from = transform()->position();
  // Kind and amount are captured by value because the icon is handed back to the pool before they
  // are reported, and a later Init may overwrite `ItemData`.
  const int amount = line.quantity + line.extra;
  SAUtil::doBezierMove(transform(), from, from + eng::Vec3{0, 1, 0}, target, kFlySeconds,
                       SAUtil::kDefaultBezierPoints, eng::Ease::OutCubic,
                       eng::WeakBind(this,
                                     [kind, amount](DropRewardItemUI& flyer) {
                                       if (SceneObjectPool* pool = SceneObjectPool::Instance.get())
                                         pool->PutObject(flyer.gameObject(), 0);
                                       if (TopCanvasManager* top = TopCanvasManager::Instance.get())
                                         top->ShowGetReward(kind, amount);
                                     }),
                       kArrivalScale);
}
