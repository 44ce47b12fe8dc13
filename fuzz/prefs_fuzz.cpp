// Parses arbitrary bytes as a preference file. Whatever parses must write back to a file that
// parses to the same values (the store rewrites what it read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/preference_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto values = eng::ParsePreferences(text);
  if (!values) return 0;
  std::string written = eng::SerializePreferences(*values);
  auto again = eng::ParsePreferences(written);
  if (!again || *again != *values) std::abort();
  return 0;
}
