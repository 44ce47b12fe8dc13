#pragma once
// The real-name gate's manager, made in the start scene and kept across loads. By the stored
// "Adult" value it lets a verified adult straight in, puts the form in front of an unverified
// player, and holds a minor to the permitted window: the time comes from a web server's Date
// header (never the device clock or zone, which a minor can change), the day type from the
// holiday service, checked again every 60 s.
//
// Offline, one time request is in flight at a time and a failed one is retried after 2 s,
// doubling to 60 s; while the time is unknown the window counts as closed. Between checks the
// last server time runs on by the game's unscaled time, and never backwards. A minor admitted
// for the window is told 5 and 1 minutes before it closes; at the close the game saves and the
// minor notice comes back.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "engine/platform/web_request.h"

class CertifictionPanel;
class ClosingNotice;

class AntiAddictionMgr : public eng::Component {
 public:
  static inline eng::Ref<AntiAddictionMgr> instance;

  static constexpr float kCheckInterval = 60;
  static constexpr double kFirstRetry = 2, kLongestRetry = 60;
  static constexpr double kHolidayTimeout = 4;

  // The panel's template: makes the overlay, as the scene's editor would have placed it.
  std::function<CertifictionPanel*()> certifictionTemplate;
  eng::Ref<CertifictionPanel> certifiction;
  // The closing-time notice, made only for a minor.
  std::function<ClosingNotice*()> closingNoticeTemplate;
  eng::Ref<ClosingNotice> closingNotice;

  bool isHoliday = false;
  bool isAllowedTimePeriod = false;
  bool certificationCompleted = false;
  bool selfCheckFCM = false;
  float intervalRefresh = kCheckInterval;
  bool loadSceen = false;

  void Init();
  void ShowCertification();
  void CheckCertifiction();
  void CheckNonAdultTip();
  // The time page's Date header read as GetNowTime reads it.
  static eng::DateTime FormattingGMT(const std::string& text);

  // The server's time now (China Standard Time), once one has been heard.
  std::optional<eng::DateTime> WebNow() const;
  void NoteServerTime(const eng::DateTime& t);
  bool timeRequestInFlight() const { return timeRequest_ != nullptr; }
  double retryDelay() const { return retryDelay_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTime(const eng::WebRequest& r);
  void RequestHolidayData();
  void OnHoliday(const eng::WebRequest& r);
  void TimeUnknown();
  void WatchTheWindow();
  void CloseTheWindow();
  CertifictionPanel* Panel();

  std::shared_ptr<eng::WebRequest> timeRequest_, holidayRequest_;
  double retryDelay_ = 0;  // 0 while the last time request succeeded
  double retryAt_ = -1;    // unscaled time of the next retry, -1 for none
  std::optional<eng::DateTime> webTime_;
  double webTimeAt_ = 0;  // unscaled game time when webTime_ was heard
  bool warned5_ = false, warned1_ = false, admitted_ = false;
};
