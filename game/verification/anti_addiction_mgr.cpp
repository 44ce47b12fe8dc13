/*
 * Decides whether the player may play, from the stored Adult value and, for a minor, from the
 * server's time and the day type as well. CheckCertifiction starts a chain of callbacks: OnTime
 * sets the running clock and isAllowedTimePeriod and asks for the holiday data, then OnHoliday
 * sets isHoliday and ends in CheckNonAdultTip, which admits the player or shows the minor notice.
 * Update drives the rest from the frame loop: the back-off retries, the periodic check and, once a
 * minor is admitted, the watch on the window. The outcome is certificationCompleted, which the
 * panel sets too.
 */
#include "game/verification/anti_addiction_mgr.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/web_client.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/gmt_date.h"
#include "game/base/ya_single_mono.h"
#include "game/player/game_data_manager.h"
#include "game/timers/get_now_time.h"
#include "game/verification/addiction_data.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/closing_notice.h"
#include "game/verification/holiday_answer.h"
#include "game/verification/play_window.h"
#include "game/verification/verify_request.h"

namespace {

eng::WebClient* Web() {
  eng::App* app = eng::App::Current();
  if (auto* web = app->GetSystem<eng::WebClient>()) return web;
  return app->AddSystem(std::make_unique<eng::WebClient>(GameSettings().caFile()));
}

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

}  // namespace

void AntiAddictionMgr::Awake() {
  // A copy that fails to claim the instance returns before Init, so it shows no form and sends no
  // requests.
  if (!ClaimOrDestroy(instance, this)) return;
  certificationCompleted = false;
  eng::GameObject::DontDestroyOnLoad(gameObject());
  Init();
}

void AntiAddictionMgr::OnDestroy() {
  if (timeRequest_) timeRequest_->Abort();
  if (holidayRequest_) holidayRequest_->Abort();
  timeRequest_.reset();
  holidayRequest_.reset();
}

void AntiAddictionMgr::Init() {
  switch (AddictionData::GetAdult()) {
    case 1:
      eng::LogInfo("直接进入游戏！");
      certificationCompleted = true;
      eng::GameObject::Destroy(gameObject());
      return;
    case 0:
      // Covered at once: until the server's time is known the window counts as closed.
      if (!closingNotice && closingNoticeTemplate) closingNotice = closingNoticeTemplate();
      // With both flags at their initial false, the panel's Init picks the minor notice, so the
      // player waits behind it until the checks below have answered.
      ShowCertification();
      CheckCertifiction();
      return;
    default:
      ShowCertification();
      return;
  }
}

void AntiAddictionMgr::ShowCertification() {
  eng::LogInfo("ShowCertification --- ");
  if (!certifiction && certifictionTemplate) {
    certifiction = certifictionTemplate();
    if (auto* p = certifiction.get()) p->Init(isHoliday, isAllowedTimePeriod);
  }
}

CertifictionPanel* AntiAddictionMgr::Panel() {
  if (!certifiction) ShowCertification();
  return certifiction.get();
}

void AntiAddictionMgr::CheckCertifiction() {
  eng::LogInfo("检测未成年是否可以游玩 --- ");
  selfCheckFCM = true;
  if (timeRequest_ || retryAt_ >= 0) return;  // one in flight; a back-off is already waiting
  eng::WebRequestOptions o;
  o.url = GameSettings().Text(game_settings::kTimeUrl);
  o.connectTimeoutSeconds = 4;
  o.timeoutSeconds = 8;
  o.maxBodyBytes = 1 << 20;
  // The callback holds a Ref, not this, because the answer may arrive after the component is gone;
  // get() then yields null and the answer is dropped.
  eng::Ref<AntiAddictionMgr> self(this);
  timeRequest_ = Web()->Send(o, [self](const eng::WebRequest& r) {
    if (auto* m = self.get()) m->OnTime(r);
  });
}

std::optional<eng::DateTime> AntiAddictionMgr::WebNow() const {
  if (!webTime_) return std::nullopt;
  // Example: 20:00:00 heard at unscaled time 100 reads as 20:00:30 at 130. If the server then
  // answers 20:00:28, NoteServerTime keeps 20:00:30.
  return webTime_->AddSeconds(eng::Time::unscaledTime() - webTimeAt_);
}

void AntiAddictionMgr::NoteServerTime(const eng::DateTime& t) {
  eng::DateTime heard = gmt_date::ToChinaTime(t);
  // The running clock never goes back: a server a little behind cannot lengthen the window.
  if (auto now = WebNow(); now && *now > heard) heard = *now;
  webTime_ = heard;
  webTimeAt_ = eng::Time::unscaledTime();
}

eng::DateTime AntiAddictionMgr::FormattingGMT(const std::string& text) {
  return GetNowTime::FormattingGMT(text);
}

void AntiAddictionMgr::OnTime(const eng::WebRequest& r) {
  timeRequest_.reset();
  std::optional<eng::DateTime> t;
  if (r.ok())
    if (auto date = r.Header("DATE")) {
      eng::DateTime read = FormattingGMT(*date);
      // Zero ticks count as an unreadable date, so a successful answer with a bad or missing
      // header still ends in TimeUnknown and is retried.
      if (read.ticks() != 0) t = read;
    }
  if (!t) {
    if (!r.ok()) eng::LogWarning("时间获取失败: " + r.error());
    TimeUnknown();
    return;
  }
  retryDelay_ = 0;
  NoteServerTime(*t);
  // Judged by WebNow rather than by t, since NoteServerTime may have kept a running clock that is
  // ahead of this answer.
  isAllowedTimePeriod = play_window::IsAllowedTimePeriod(*WebNow());
  RequestHolidayData();
}

void AntiAddictionMgr::TimeUnknown() {
  // The wait runs 2, 4, 8, 16, 32 and then 60 s, since 64 passes the cap. OnTime sets it back to
  // 0, so a later failure starts from 2 again.
  retryDelay_ = retryDelay_ == 0 ? kFirstRetry : std::min(kLongestRetry, retryDelay_ * 2);
  retryAt_ = eng::Time::unscaledTime() + retryDelay_;
  if (webTime_) return;  // the time heard before runs on; the window watch still closes it
  isHoliday = false;
  isAllowedTimePeriod = false;
  CheckNonAdultTip();
}

void AntiAddictionMgr::RequestHolidayData() {
  if (holidayRequest_) return;
  char date[16];
  // WebNow must hold a value here; OnTime calls NoteServerTime before it calls this.
  eng::DateTime day = *WebNow();
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
  eng::WebRequestOptions o;
  o.url = verify_request::JoinUrl(GameSettings().Text(game_settings::kHolidayBaseUrl),
                                  std::string("/api/holiday/info/") + date);
  o.connectTimeoutSeconds = kHolidayTimeout;
  o.timeoutSeconds = kHolidayTimeout;
  o.maxBodyBytes = 1 << 20;
  eng::Ref<AntiAddictionMgr> self(this);
  holidayRequest_ = Web()->Send(o, [self](const eng::WebRequest& r) {
    if (auto* m = self.get()) m->OnHoliday(r);
  });
}

void AntiAddictionMgr::OnHoliday(const eng::WebRequest& r) {
  holidayRequest_.reset();
  std::optional<bool> permitted;
  if (r.ok()) permitted = ParseHolidayAnswer(r.text());
  // After a failed or unreadable answer the last isHoliday stands and the tip is not re-evaluated.
  if (!permitted) {
    eng::LogError("error: Request Holiday Data error!");
    return;
  }
  isHoliday = *permitted;
  CheckNonAdultTip();
}

void AntiAddictionMgr::CheckNonAdultTip() {
  const bool open = isHoliday && isAllowedTimePeriod;
  if (AddictionData::GetAdult() == 0) {
    eng::LogInfo(std::string("CheckNonAdultTip --- isHoliday: ") + TrueFalse(isHoliday) +
                 "    isAllowedTimePeriod:" + TrueFalse(isAllowedTimePeriod));
    if (CertifictionPanel* panel = Panel()) {
      // A minor already let in has a game to save, so this goes through CloseTheWindow; one not
      // yet admitted just sees the notice below.
      if (!open && admitted_) {
        CloseTheWindow();
        return;
      }
      if (auto* tip = panel->NonAdultTip.get()) tip->SetActive(!open);
    }
  }
  if (open && !loadSceen) {
    if (auto* panel = certifiction.get()) panel->gameObject()->SetActive(false);
    certificationCompleted = true;
    loadSceen = true;
    admitted_ = AddictionData::GetAdult() == 0;
  }
}

void AntiAddictionMgr::Update() {
  if (retryAt_ >= 0 && eng::Time::unscaledTime() >= retryAt_) {
    // Cleared before the call, because CheckCertifiction returns early while a retry is still
    // pending.
    retryAt_ = -1;
    CheckCertifiction();
  }
  if (AddictionData::GetAdult() == 0 && selfCheckFCM) {
    intervalRefresh -= eng::Time::unscaledDeltaTime();
    if (intervalRefresh <= 0) {
      intervalRefresh = kCheckInterval;
      CheckCertifiction();
    }
  }
  if (admitted_) WatchTheWindow();
}

void AntiAddictionMgr::WatchTheWindow() {
  auto now = WebNow();
  if (!now) return;
  auto left = play_window::MinutesLeft(*now);
  if (!left) {
    CloseTheWindow();
    return;
  }
  auto warn = [this](int minutes) {
    if (auto* n = closingNotice.get()) n->Show(minutes);
    eng::LogInfo(ClosingNotice::TextFor(minutes));
  };
  if (*left <= 1 && !warned1_) {
    // Both flags are set, so a minor first seen with 1 minute left is not shown the five-minute
    // notice on the next frame.
    warned1_ = warned5_ = true;
    warn(1);
  } else if (*left <= 5 && !warned5_) {
    warned5_ = true;
    warn(5);
  }
}

void AntiAddictionMgr::CloseTheWindow() {
  // Cleared first so that Update stops watching a window that is already closed; the saves come
  // before the notice covers the game.
  admitted_ = false;
  certificationCompleted = false;
  isAllowedTimePeriod = false;
  eng::LogInfo("未成年人游戏时间已结束，游戏已保存");
  if (auto* store = GameDataManager::Instance.get()) {
    store->SaveMossgateData();
    store->SaveDailyRefreshData();
  }
  GamePrefs().Save();
  if (CertifictionPanel* panel = Panel()) panel->ShowNonAdultTip();
}
