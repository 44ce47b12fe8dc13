#pragma once
// What one answer to the form does. Only a definitive answer counts; a counted failure writes
// the answer's time too, so the next day's first start clears the counter.
#include "engine/core/datetime.h"
#include "game/verification/verify_answer.h"

struct VerifyDecision {
  enum class Effect {
    Unavailable,  // the service could not answer: a notice, nothing stored
    Adult,        // verified adult: "Adult" = 1, the panel goes
    Failure,      // refused or a minor: firstTip or SecondTip, the counter goes up
    Silent,       // a service code other than 0 with isok: nothing shown
  } effect = Effect::Unavailable;
  bool showSecondTip = false;  // with Failure: the counter was 2 or more
  bool writeDate = false;      // "verifyDate" = the answer's time
};

// `failures` is "verifyTime" before the answer; `today` the answer's time.
VerifyDecision DecideVerifyAnswer(const VerifyAnswer& answer, const std::string& cardNo,
                                  int failures, const eng::DateTime& today);
