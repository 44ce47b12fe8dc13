#include "game/base/launch_seed.h"

#include <charconv>
#include <chrono>
#include <random>

namespace launch_seed {

std::optional<uint64_t> Parse(std::string_view text, bool* bad) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  *bad = text.empty() || ec != std::errc() || end != text.data() + text.size();
  if (*bad) return std::nullopt;
  return value;
}

uint64_t Choose(std::optional<uint64_t> given) {
  if (given) return *given;
  std::random_device entropy;
  uint64_t seed = (uint64_t{entropy()} << 32) ^ entropy();
  // Some systems' random_device is a fixed sequence; the clock keeps launches apart there too.
  return seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace launch_seed
