#pragma once
// Headless App for tests and benchmarks: null back end, a fake wall clock that follows the frames,
// frames stepped by hand.
#include <memory>

#include "engine/core/app.h"
#include "engine/core/datetime.h"

namespace eng {

class Harness {
 public:
  // Default start: 2026-01-05 10:00:00 local, UTC+8.
  explicit Harness(std::unique_ptr<Backend> backend = nullptr);
  explicit Harness(DateTime start, std::unique_ptr<Backend> backend = nullptr);
  ~Harness();

  App& app() { return *app_; }
  FakeClock& clock() { return *clock_; }

  // Runs `frames` frames of `frameSeconds` each.
  void Step(int frames = 1, double frameSeconds = 1.0 / 60);
  // Runs frames of `frameSeconds` until `seconds` of frame time have passed.
  void Advance(double seconds, double frameSeconds = 1.0 / 60);
  // Steps until pred() holds or maxFrames pass; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames = 10000, double frameSeconds = 1.0 / 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step(1, frameSeconds);
    }
    return pred();
  }

  static DateTime DefaultStart();

 private:
  FakeClock* clock_ = nullptr;
  std::unique_ptr<App> app_;
};

}  // namespace eng
