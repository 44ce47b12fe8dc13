#pragma once
// The identity service's answer. Only a well-formed answer is definitive: an object whose
// "error_code" is an integer and whose "result" is an object with a boolean "isok" (a
// "result.IdCardInfor.birthday" text is read when present). Anything else — no JSON, other
// types, members missing — is a service error and counts as nothing.
#include <string>
#include <string_view>

struct VerifyAnswer {
  bool definitive = false;
  int code = -10000;
  bool isOk = false;
  std::string birthday;  // empty when the answer carries none
};

VerifyAnswer ParseVerifyAnswer(std::string_view body);
