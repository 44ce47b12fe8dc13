#pragma once
// Frame and fixed-step timing of the running App, read through static accessors.
#include <cstdint>

namespace eng {

struct TimeState {
  double time = 0;  // game seconds (scaled)
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float deltaTime = 0;  // scaled, seconds; fixedDeltaTime while in FixedUpdate
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is clamped (no huge catch-up)
  int maxFixedStepsPerFrame = 8;
  float timeScale = 1;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace eng
