#include "game/npc/wait_util.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/world/sprite_renderer.h"

void WaitUtil::Init(float time) {
  waitTime = time;
  // A zero wait shows a full ring at once rather than dividing by zero.
  timeInterval = time > 0 ? 360.f / time : 360.f;
  _timer = 0;
  arc_ = 0;
  Draw();
}

void WaitUtil::Update() {
  if (!countDownSwitch) return;
  _timer += eng::Time::deltaTime();
  arc_ = std::min(360.f, _timer * timeInterval);
  Draw();
}

void WaitUtil::Draw() {
  eng::SpriteRenderer* icon = waitIcon.get();
  if (!icon) return;
  icon->SetRadialFill(arc_ / 360.f);
  icon->SetColor(arc_ > 180 ? color0 : arc_ > 90 ? color1 : color2);
}
