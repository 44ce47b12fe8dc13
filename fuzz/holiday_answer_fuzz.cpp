// The holiday service's answer: any bytes give a verdict or "unreadable", never a crash, and
// what is not a JSON object is always unreadable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/verification/holiday_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto permitted = ParseHolidayAnswer(text);
  size_t first = text.find_first_not_of(" \t\r\n");
  if (permitted && (first == std::string_view::npos || text[first] != '{')) std::abort();
  return 0;
}
