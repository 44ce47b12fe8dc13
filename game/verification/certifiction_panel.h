#pragma once
// The real-name overlay: the notice that verification is required, the form (name and identity
// number), and the notices after an answer. It is a root canvas kept across scene loads, above
// everything else, so the game underneath starts as usual and stays covered until it is hidden.
//
// The form's entries reach nothing but the request body: not the log, not the automation dump
// (the fields show through MaskedText), not the preferences.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/datetime.h"
#include "engine/core/object.h"
#include "engine/platform/web_request.h"
#include "game/verification/verify_answer.h"

namespace eng {
class Button;
class GameObject;
class InputField;
}  // namespace eng

class CertifictionPanel : public eng::Component {
 public:
  // Logged when the service cannot answer (the tip the player sees has its own table text).
  static constexpr const char* kUnavailableText = "服务暂不可用，请稍后重试";

  eng::Ref<eng::InputField> nameInput;
  eng::Ref<eng::InputField> idInput;
  eng::Ref<eng::Button> SubmitBtn;

  eng::Ref<eng::GameObject> CertifictionWindow;
  eng::Ref<eng::GameObject> NonFinishTip;
  eng::Ref<eng::GameObject> NonAdultTip;
  eng::Ref<eng::GameObject> firstTip;
  eng::Ref<eng::GameObject> SecondTip;
  eng::Ref<eng::GameObject> NameNotCorrectWindow;
  eng::Ref<eng::GameObject> IDNotCorrectWindow;
  eng::Ref<eng::GameObject> UnavailableTip;  // the service could not answer

  bool isHoliday = false;
  bool isAllowedTimePeriod = false;

  void Init(bool isHoliday, bool isAllowedTimePeriod);
  void UpdateVerifyTime();

  void NonFinishTipConfirm();
  void FirstConfirm();
  void SecondConfirm();
  void HideNameWindow();
  void HideIDWindow();
  void HideUnavailableTip();
  void ChildQuit();
  void Hide();
  void Show();
  // The panel back over the game with the minor notice alone (the window has closed).
  void ShowNonAdultTip();
  void OnClickDetailInfo();

  void submit();
  bool checkNameInput();
  bool checkIDInput();
  void VerifyCore(const std::string& cardNo, const std::string& realName);
  // `answeredAt` is the service's own time for the answer.
  void ParseResult(std::string_view body, const eng::DateTime& answeredAt);
  void SetAddictionData(const VerifyAnswer& answer, const eng::DateTime& answeredAt);

  bool requestInFlight() const { return pending_ != nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnswer(const eng::WebRequest& request);
  void SetSubmitEnabled(bool enabled);
  void ShowOnly(eng::GameObject* window);

  std::shared_ptr<eng::WebRequest> pending_;
  std::string pendingCard_;  // for the birth date when the answer carries none; cleared after
};
