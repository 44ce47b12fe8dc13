/*
 * Runs the real-name form from the first notice to the stored result. submit checks the entries
 * locally and the failure counter, then VerifyCore sends the request and keeps the card number in
 * pendingCard_. OnAnswer takes the time from the reply, passes the body through ParseResult or an
 * empty answer straight on, and SetAddictionData turns the decision into a tip, a counter step or
 * a verified adult. The panel and AntiAddictionMgr work both ways: the panel reads the manager's
 * clock and feeds it, and sets its certificationCompleted.
 */
#include "game/verification/certifiction_panel.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/browser.h"
#include "engine/platform/quit.h"
#include "engine/platform/utf8.h"
#include "engine/platform/web_client.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/gmt_date.h"
#include "game/verification/addiction_data.h"
#include "game/verification/anti_addiction_mgr.h"
#include "game/verification/identity_checks.h"
#include "game/verification/verify_decision.h"
#include "game/verification/verify_request.h"

namespace {

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (auto* g = go.get()) g->SetActive(shown);
}

// The time the game reckons by: the server's, when one has been heard.
eng::DateTime TrustedNow() {
  if (auto* mgr = AntiAddictionMgr::instance.get())
    if (auto t = mgr->WebNow()) return *t;
  // Until the manager has heard a server, the device's clock stands in, converted to China time
  // like WebNow's values.
  return gmt_date::ToChinaTime(eng::App::Current()->clock().Now());
}

// The device's own clock: the failure counter's day is the player's day on their device.
eng::DateTime DeviceNow() {
  return eng::App::Current()->clock().Now();
}

eng::WebClient* Web() {
  eng::App* app = eng::App::Current();
  if (auto* web = app->GetSystem<eng::WebClient>()) return web;
  return app->AddSystem(std::make_unique<eng::WebClient>(GameSettings().caFile()));
}

}  // namespace

void CertifictionPanel::Awake() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
  if (auto* b = SubmitBtn.get()) {
    eng::Ref<CertifictionPanel> self(this);
    b->onClick.Add(this, [self] {
      if (auto* p = self.get()) p->submit();
    });
  }
}

void CertifictionPanel::OnDestroy() {
  // The card number is wiped here as well, because an aborted request may never reach the clearing
  // at the end of OnAnswer.
  if (pending_) pending_->Abort();
  pending_.reset();
  pendingCard_.clear();
}

void CertifictionPanel::Init(bool holiday, bool allowed) {
  isHoliday = holiday;
  isAllowedTimePeriod = allowed;
  // Done before anything can be submitted, so that a counter left from an earlier day does not
  // block today's first press.
  UpdateVerifyTime();
  switch (AddictionData::GetAdult()) {
    case -1:
      ShowOnly(NonFinishTip.get());
      break;
    case 1:
      Hide();
      break;
    case 0:
      if (isHoliday && isAllowedTimePeriod) {
        // No notice is picked here; the panel is hidden by the manager's CheckNonAdultTip when it
        // admits the minor.
        if (auto* mgr = AntiAddictionMgr::instance.get()) mgr->certificationCompleted = true;
      } else {
        ShowOnly(NonAdultTip.get());
      }
      break;
    default:
      ShowOnly(NonFinishTip.get());  // an unknown value is no verification
      break;
  }
}

void CertifictionPanel::UpdateVerifyTime() {
  AddictionData::UpdateVerifyTime(DeviceNow());
}

// Shows one window and hides the rest by comparing pointers. Windows that are not set are skipped,
// and a null argument hides them all.
void CertifictionPanel::ShowOnly(eng::GameObject* window) {
  for (auto* w : {CertifictionWindow.get(), NonFinishTip.get(), NonAdultTip.get(), firstTip.get(),
                  SecondTip.get(), NameNotCorrectWindow.get(), IDNotCorrectWindow.get(),
                  UnavailableTip.get()})
    if (w) w->SetActive(w == window);
}

void CertifictionPanel::NonFinishTipConfirm() {
  SetShown(NonFinishTip, false);
  SetShown(CertifictionWindow, true);
}
void CertifictionPanel::FirstConfirm() {
  SetShown(firstTip, false);
}
void CertifictionPanel::SecondConfirm() {
  SetShown(SecondTip, false);
}
void CertifictionPanel::HideNameWindow() {
  SetShown(NameNotCorrectWindow, false);
}
void CertifictionPanel::HideIDWindow() {
  SetShown(IDNotCorrectWindow, false);
}
void CertifictionPanel::HideUnavailableTip() {
  SetShown(UnavailableTip, false);
}

void CertifictionPanel::ChildQuit() {
  eng::RequestQuit();
}

void CertifictionPanel::Hide() {
  gameObject()->SetActive(false);
  // The next showing starts from the notice again.
  ShowOnly(NonFinishTip.get());
}

void CertifictionPanel::Show() {
  gameObject()->SetActive(true);
}

void CertifictionPanel::ShowNonAdultTip() {
  Show();
  ShowOnly(NonAdultTip.get());
}

void CertifictionPanel::OnClickDetailInfo() {
  eng::OpenInBrowser(GameSettings().Text(game_settings::kRegulationUrl));
}

void CertifictionPanel::submit() {
  eng::LogInfo("click submit-------------");
  if (pending_) return;  // one answer per press; the button is off meanwhile anyway
  if (!checkNameInput() || !checkIDInput()) return;
  // Counts 0, 1 and 2 let the request go out; at 3 the press shows SecondTip and sends nothing.
  // The local checks come first, so a mistyped entry gets its own message even then.
  if (AddictionData::GetVerifyTime() > 2) {
    SetShown(SecondTip, true);
    return;
  }
  // Both fields can be dereferenced here, since a missing one reads as empty text and has already
  // failed its check.
  VerifyCore(idInput->text(), nameInput->text());
}

bool CertifictionPanel::checkNameInput() {
  const std::string name = nameInput ? nameInput->text() : std::string();
  // Counts code points, so a two-character Chinese name has length 2 although it takes 6 bytes in
  // UTF-8. CheckName holds the same range; testing it here first gives the length its own log
  // line.
  const size_t length = eng::Utf8Length(name);
  if (length < 2 || length > 20) {
    SetShown(NameNotCorrectWindow, true);
    eng::LogInfo("请输入真确名字长度");
    return false;
  }
  if (!identity_checks::CheckName(name)) {
    SetShown(NameNotCorrectWindow, true);
    eng::LogInfo("请输入中文");
    return false;
  }
  return true;
}

bool CertifictionPanel::checkIDInput() {
  const std::string number = idInput ? idInput->text() : std::string();
  // The day matters because a birth date later than today is refused.
  if (!identity_checks::CheckIdNumber(number, TrustedNow())) {
    SetShown(IDNotCorrectWindow, true);
    eng::LogInfo("请输入正确的身份证号");
    return false;
  }
  return true;
}

void CertifictionPanel::SetSubmitEnabled(bool enabled) {
  if (auto* b = SubmitBtn.get()) b->SetInteractable(enabled);
}

void CertifictionPanel::VerifyCore(const std::string& cardNo, const std::string& realName) {
  const eng::Settings& s = GameSettings();
  std::string card = cardNo;
  // CheckIdNumber accepts a lower-case x, so the number is brought to one form before it is sent
  // and kept.
  if (!card.empty() && card.back() == 'x') card.back() = 'X';
  pendingCard_ = card;
  // Stays off until OnAnswer turns it on again; pending_ guards submit in the same span.
  SetSubmitEnabled(false);
  eng::Ref<CertifictionPanel> self(this);
  pending_ =
      Web()->Send(verify_request::Make(s.Text(game_settings::kIdentityBaseUrl),
                                       s.Text(game_settings::kIdentityAppCode), card, realName),
                  [self](const eng::WebRequest& r) {
                    if (auto* p = self.get()) p->OnAnswer(r);
                  });
}

void CertifictionPanel::OnAnswer(const eng::WebRequest& request) {
  // Released first, so requestInFlight is already false while the answer is handled and the player
  // can submit again.
  pending_.reset();
  SetSubmitEnabled(true);
  eng::LogInfo("实名认证返回状态码: " + std::to_string(request.status()));
  eng::DateTime answeredAt = TrustedNow();
  if (auto date = request.Header("Date"))
    if (auto t = gmt_date::ParseHttpDate(*date)) {
      // The service's own Date takes precedence over TrustedNow for the age decision, and it also
      // moves the manager's clock forward.
      answeredAt = *t;
      if (auto* mgr = AntiAddictionMgr::instance.get()) mgr->NoteServerTime(*t);
    }
  // Only an answer the service meant counts; an outage (no answer, 5xx, a gateway's page) does
  // not spend one of the player's attempts.
  if (request.outcome() == eng::WebOutcome::Ok ||
      (request.status() >= 400 && request.status() < 500))
    ParseResult(request.text(), answeredAt);
  else
    SetAddictionData(VerifyAnswer{}, answeredAt);
  // Must come after the branches above, because SetAddictionData hands pendingCard_ to the
  // decision.
  pendingCard_.clear();
}

void CertifictionPanel::ParseResult(std::string_view body, const eng::DateTime& answeredAt) {
  VerifyAnswer answer = ParseVerifyAnswer(body);
  eng::LogInfo("code: " + std::to_string(answer.code));
  SetAddictionData(answer, answeredAt);
}

void CertifictionPanel::SetAddictionData(const VerifyAnswer& answer,
                                         const eng::DateTime& answeredAt) {
  using Effect = VerifyDecision::Effect;
  // Read once, so the decision and the step below use the same count. With 2 stored, a failure
  // writes 3, and the next submit is stopped before sending.
  const int failures = AddictionData::GetVerifyTime();
  VerifyDecision d = DecideVerifyAnswer(answer, pendingCard_, failures, answeredAt);
  switch (d.effect) {
    case Effect::Unavailable:
      eng::LogWarning(kUnavailableText);
      SetShown(UnavailableTip, true);
      // Returns before the date is written, so an outage leaves both the counter and its day
      // untouched.
      return;
    case Effect::Adult:
      eng::LogInfo("身份无误 & 已成年  --> 进入游戏 --->");
      // RecordVerifiedAdult writes the adult's whole record, so this case returns without reaching
      // the date write at the end.
      AddictionData::RecordVerifiedAdult(DeviceNow());
      Hide();
      if (auto* mgr = AntiAddictionMgr::instance.get()) mgr->certificationCompleted = true;
      return;
    case Effect::Failure:
      eng::LogInfo("未成年 || 身份信息有误");
      SetShown(d.showSecondTip ? SecondTip : firstTip, true);
      AddictionData::SetVerifyTime(failures + 1);
      break;
    case Effect::Silent:
      // No tip and no counter step, but the date may still be written below if the decision asks
      // for it.
      break;
  }
  if (d.writeDate) AddictionData::SaveVerifyDate(gmt_date::ToChinaTime(DeviceNow()).ToIso8601());
}
