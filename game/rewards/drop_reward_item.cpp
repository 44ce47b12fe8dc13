/*
 * Animates a pooled pickup along a short curve from its current position. Init and PlayShow share
 * Pop; only Init asks for the completion step, which reports the amount to the top bar and returns
 * the object to the pool. The object must be placed before Init, since the curve starts where it
 * stands.
 */
#include "game/rewards/drop_reward_item.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/weak_bind.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/item_data.h"
#include "game/ui/sa_util.h"
#include "game/ui/sprite_lookup.h"
#include "game/ui/top_canvas_manager.h"
#include "game/util/scene_object_pool.h"

void DropRewardItem::Init(const RewardItemData& line) {
  item = line;
  if (eng::SpriteRenderer* renderer = iconSprite.get())
    renderer->SetSprite(item.reaward ? ItemSprite(item.reaward->icon, item.reaward->itemType)
                                     : nullptr);
  Pop(true);
}

void DropRewardItem::PlayShow() {
  Pop(false);
}

void DropRewardItem::Pop(bool reportWhenDone) {
  eng::Transform* t = transform();
  t->SetLocalScale({0, 0, 0});
  const eng::Vec3 from = t->position();
  // The pickup ends one unit to the left or back where it started: from (3, 2, 0) it lands at (2,
  // 2, 0) or (3, 2, 0).
  const float side = eng::Random::Range(0, 2) == 0 ? -1.0f : 0.0f;
  SAUtil::Complete done;
  // Without this, `done` stays empty, so a replay neither counts the reward again nor returns the
  // object to the pool twice.
  if (reportWhenDone)
    done = eng::WeakBind(this, [](DropRewardItem& self) {
      DropRewardItem* pickup = &self;
      if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
        if (pickup->item.reaward)
          bar->ShowGetReward(pickup->item.reaward->itemType,
                             pickup->item.quantity + pickup->item.extra);
      if (SceneObjectPool* pool = SceneObjectPool::Instance.get())
        pool->PutObject(pickup->gameObject(), kBackToPoolSeconds);
    });
  SAUtil::doBezierMove(t, from, from + eng::Vec3{0, 1, 0}, from + eng::Vec3{side, 0, 0},
                       kShowSeconds, SAUtil::kDefaultBezierPoints, eng::Ease::OutCubic,
                       std::move(done), 1.0f);
}
