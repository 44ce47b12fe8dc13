/*
 * Restarts an endless, even turn from angle zero at each enable, after dropping the old tween.
 */
#include "game/ui/spin.h"

#include "engine/core/transform.h"
#include "engine/core/tween.h"

void Spin::OnEnable() {
  eng::Tweens::Kill(transform());
  transform()->SetLocalRotation(0);
  eng::Tweens::LocalRotate(transform(), -360, turnSeconds).SetEase(eng::Ease::Linear).SetLoops(-1);
}
