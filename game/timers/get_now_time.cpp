/*
 * Reads the current time from the application's clock, logging the configured time address without
 * requesting it, and parses HTTP date text, returning a default DateTime after logging when that
 * fails.
 */
#include "game/timers/get_now_time.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/gmt_date.h"

eng::DateTime GetNowTime::GetWebTime() {
  eng::LogInfo("开始获取服务器时间... 获取地址是: " + GameSettings().Text(game_settings::kTimeUrl));
  return eng::App::Current()->clock().Now();
}

eng::DateTime GetNowTime::FormattingGMT(const std::string& text) {
  if (auto t = gmt_date::ParseHttpDate(text)) return *t;
  eng::LogError("not an HTTP date (" + std::to_string(text.size()) + " bytes)");
  eng::LogError("时间转换错误...");
  return eng::DateTime();
}
