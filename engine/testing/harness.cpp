/*
 * Drives an App by hand, turning spans of time into whole ticks.
 */
#include "engine/testing/harness.h"

#include <cmath>

namespace eng {

DateTime Harness::DefaultStart() {
  return *DateTime::FromCivil(2026, 1, 5, 10, 0, 0, 0, 8 * 60);
}

Harness::Harness(std::unique_ptr<Backend> backend) : Harness(DefaultStart(), std::move(backend)) {}

Harness::Harness(DateTime start, std::unique_ptr<Backend> backend) {
  auto clock = std::make_unique<FakeClock>(start);
  // Kept before the move hands ownership to the App.
  clock_ = clock.get();
  app_ = std::make_unique<App>(std::move(backend), std::move(clock));
}

Harness::~Harness() = default;

void Harness::Step(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) app_->Tick(frameSeconds);
}

void Harness::Advance(double seconds, double frameSeconds) {
  // Rounds up, so 0.25 s at 0.1 s runs 3 frames; the tiny subtraction stops floating-point error
  // adding another.
  int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
  Step(frames, frameSeconds);
}

}  // namespace eng
