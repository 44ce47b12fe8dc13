#include "game/ui/base_static_anim.h"

#include "engine/core/transform.h"
#include "engine/core/tween.h"

void BaseStaticAnim::LookingThings(eng::Transform* target, std::function<void()> complete) {
  if (!target) return;
  target->SetLocalScale(eng::Vec3::One());
  auto seq = eng::Tweens::Sequence();
  seq.SetId(target);
  seq.Append(eng::Tweens::Scale(target, 2.0f, kLookingHalfSeconds))
      .Append(eng::Tweens::Scale(target, 1.0f, kLookingHalfSeconds));
  if (complete) seq.OnComplete(std::move(complete));
}

void BaseStaticAnim::ButtonShiny(eng::Transform* /*target*/, std::function<void()> complete) {
  if (complete) complete();
}
