#include "game/timers/get_now_time.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "game/player/game_platform.h"

eng::DateTime GetNowTime::GetWebTime() {
  eng::LogInfo("开始获取服务器时间... 获取地址是: " + GameSettings().timeUrl());
  return eng::App::Current()->clock().Now();
}
