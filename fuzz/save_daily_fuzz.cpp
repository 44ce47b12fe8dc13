// The day record file from disk: a record or a clean rejection, and accepted records round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/player/daily_refresh_data.h"
#include "game/player/json_fields.h"

// Reads the bytes as JSON, builds a DailyRefreshData, writes it out, then reads and writes that
// text once more. The two written texts are compared, not the input, so spacing in the original
// file does not matter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    DailyRefreshData record = DailyRefreshData::FromJson(j);
    // The replace handler substitutes invalid UTF-8; the default one would throw an exception the
    // catch below does not take.
    const std::string once = record.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string twice = DailyRefreshData::FromJson(Json::parse(once))
                                  .ToJson()
                                  .dump(-1, ' ', false, Json::error_handler_t::replace);
    if (once != twice) std::abort();
  } catch (const JsonFieldError&) {
  }
  return 0;
}
