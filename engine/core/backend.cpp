/*
 * Supplies the default frame clock from steady_clock, which wall-clock changes never move.
 */
#include "engine/core/backend.h"

#include <chrono>

namespace eng {

double Backend::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace eng
