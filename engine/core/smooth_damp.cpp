// The critically damped spring used by camera followers and zoom smoothing. The exponential decay
// e^-x is replaced by the usual cubic approximation 1 / (1 + x + 0.48x² + 0.235x³), which stays
// stable for any step length.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

float Decay(float omega, float dt) {
  float x = omega * dt;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Dot(float a, float b) {
  return a * b;
}
float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Numbers and whole vectors move along one spring: the speed cap limits the length of the change,
// and the result has passed the target when it lies beyond it as seen from the start (a start on
// the target counts as passed, so a resting value stays at rest).
template <class V>
V SmoothDampAny(V current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega = 2.0f / smoothTime;
  float k = Decay(omega, dt);
  V change = current - target;
  const V goal = target;
  float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  float sq = Dot(change, change);
  if (std::isfinite(maxChange) && sq > maxChange * maxChange)
    change = change * (maxChange / std::sqrt(sq));
  target = current - change;
  V temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * k;
  V result = target + (change + temp) * k;
  if (Dot(goal - current, result - goal) >= 0) {
    result = goal;
    velocity = V{};
  }
  return result;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  return SmoothDampAny(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float dt) {
  return SmoothDampAny(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt) {
  return SmoothDampAny(current, target, velocity, smoothTime, maxSpeed, dt);
}

}  // namespace eng
