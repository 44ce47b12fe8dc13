/*
 * Reads the service's JSON reply step by step, returning the default answer at the first required
 * member that does not fit, and sets definitive only after the last check.
 */
#include "game/verification/verify_answer.h"

#include <limits>
#include <nlohmann/json.hpp>

VerifyAnswer ParseVerifyAnswer(std::string_view body) {
  VerifyAnswer a;
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
  // next test catches it as well.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return a;
  auto code = j.find("error_code");
  auto result = j.find("result");
  if (code == j.end() || !code->is_number_integer() || result == j.end() || !result->is_object())
    return a;
  auto isok = result->find("isok");
  if (isok == result->end() || !isok->is_boolean()) return a;
  const auto value = code->get<int64_t>();
  // Checked while still 64 bits wide, because a code such as 3000000000 does not fit into an int.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return a;
  auto info = result->find("IdCardInfor");
  if (info != result->end() && info->is_object()) {
    auto birthday = info->find("birthday");
    if (birthday != info->end() && birthday->is_string()) a.birthday = birthday->get<std::string>();
  }
  a.definitive = true;
  a.code = int(value);
  a.isOk = isok->get<bool>();
  return a;
}
