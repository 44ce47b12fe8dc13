/*
 * Answers timing queries from the TimeState of the current App, so it stores nothing itself and
 * needs a current App before the first call.
 */
#include "engine/core/time.h"

#include "engine/core/app.h"

namespace eng {

static TimeState& T() {
  return App::Current()->time();
}

float Time::deltaTime() {
  return T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}
double Time::time() {
  // Within a fixed step the clock is fixedTime, not the time of the frame around it.
  return T().inFixedStep ? T().fixedTime : T().time;
}
double Time::unscaledTime() {
  return T().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return T().realtimeSinceStartup;
}
uint64_t Time::frameCount() {
  return T().frameCount;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  T().timeScale = scale < 0 ? 0 : scale;
}
int Time::targetFrameRate() {
  return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  T().targetFrameRate = fps;
}

}  // namespace eng
