// A stored countdown record (a preference value): a record or none, and accepted records
// round-trip exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/timers/count_down_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = CountDownData::FromJson(text);
  if (!record) return 0;
  auto again = CountDownData::FromJson(record->ToJson());
  if (!again || again->name != record->name || again->timeSpan != record->timeSpan ||
      again->endTime.ticks() != record->endTime.ticks() ||
      again->endTime.offsetMinutes() != record->endTime.offsetMinutes())
    std::abort();
  return 0;
}
