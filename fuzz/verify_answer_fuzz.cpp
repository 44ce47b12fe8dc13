// The identity service's answer: any bytes give a definitive answer or a service error, and a
// definitive one always holds a boolean verdict and a readable code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/verification/verify_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  VerifyAnswer a = ParseVerifyAnswer(text);
  if (!a.definitive && (a.code != -10000 || a.isOk || !a.birthday.empty())) std::abort();
  return 0;
}
