#pragma once
// Shared body of the save-file harnesses: any bytes give a record or a clean rejection, and a
// record that is accepted writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/base/json_fields.h"

template <class Record>
int FuzzRecordRoundTrip(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  auto dump = [](const Record& r) {
    return r.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  try {
    const std::string once = dump(Record::FromJson(j));
    const std::string twice = dump(Record::FromJson(Json::parse(once)));
    if (once != twice) std::abort();
  } catch (const JsonFieldError&) {
  }
  return 0;
}
