/*
 * Maps a parsed answer, the card number and the earlier failures to an effect and two flags; it
 * stores and shows nothing itself.
 */
#include "game/verification/verify_decision.h"

#include "game/verification/identity_checks.h"

VerifyDecision DecideVerifyAnswer(const VerifyAnswer& answer, const std::string& cardNo,
                                  int failures, const eng::DateTime& today) {
  using Effect = VerifyDecision::Effect;
  VerifyDecision d;
  if (!answer.definitive) return d;
  d.writeDate = true;
  // Tested before the age, so a non-zero code with isOk ends as Silent even for an adult, with
  // writeDate already set.
  if (answer.isOk && answer.code != 0) {
    d.effect = Effect::Silent;
    return d;
  }
  bool adult = false;
  if (answer.isOk) {
    // An answer without the birthday still carries one: the number the service has just
    // confirmed holds it.
    if (!answer.birthday.empty()) {
      adult = identity_checks::CheckAdult(answer.birthday, today);
    } else if (auto birth = identity_checks::BirthDateOf(cardNo)) {
      adult = identity_checks::IsAdultOn(*birth, today);
    }
  }
  // adult is still false when neither source gave a birth date, so such an answer ends as Failure.
  if (adult) {
    d.effect = Effect::Adult;
    return d;
  }
  d.effect = Effect::Failure;
  // failures does not include this answer: after 0 or 1 earlier failures the flag stays false,
  // after 2 this third one sets it.
  d.showSecondTip = failures >= 2;
  return d;
}
