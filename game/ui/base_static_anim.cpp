#include "game/ui/base_static_anim.h"

#include "engine/core/transform.h"
#include "engine/core/tween.h"

void BaseStaticAnim::LookingThings(eng::Transform* target, std::function<void()> complete) {
  if (!target) return;
  // Twice the size it has now: a picture moved out of a zoomed parent keeps its size on screen
  // through a local scale other than 1.
  const eng::Vec3 size = target->localScale();
  auto seq = eng::Tweens::Sequence();
  seq.SetId(target);
  seq.Append(eng::Tweens::Scale(target, size * 2.0f, kLookingHalfSeconds))
      .Append(eng::Tweens::Scale(target, size, kLookingHalfSeconds));
  if (complete) seq.OnComplete(std::move(complete));
}

void BaseStaticAnim::ButtonShiny(eng::Transform* /*target*/, std::function<void()> complete) {
  if (complete) complete();
}
