/*
 * Turns an easing kind and a time t into a curve value. Most families are written only in their
 * ease-in form, and Out and InOut derive the other two by calling that form through a function
 * pointer. Bounce starts from its out form instead. The Back curves are written out in Evaluate,
 * because they need the overshoot s, which such a pointer does not carry.
 */
#include "engine/core/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {
namespace {

// Four parabolas, each shifted to its own centre. Since n equals d squared, the first reaches 1 at
// t = 1/d. Each later constant is 1 minus the dip of its arc: the second arc spans 0.5/d either
// side of its centre, dips by 0.25 and so adds 0.75. Changing one number alone opens a gap between
// arcs.
float BounceOut(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

// clang-format off  (hand-aligned table)
float Pow2(float t) {
  return t * t;
}
float Pow3(float t) {
  return t * t * t;
}
float Pow4(float t) {
  return t * t * t * t;
}
float Pow5(float t) {
  return t * t * t * t * t;
}
float ExpoIn(float t) {
  // The formula would give 2^-10, about 0.001, at t = 0, so 0 is returned outright.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float CircIn(float t) {
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float SineIn(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float ElasticIn(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float c4 = (2 * kPi) / 3;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
}
float BounceIn(float t) {
  return 1 - BounceOut(1 - t);
}

float Out(float t, float (*in)(float)) {
  return 1 - in(1 - t);
}
// clang-format on

}  // namespace

float Evaluate(Ease ease, float t, float s) {
  // Pins both ends exactly, so rounding in a curve cannot leave a finished one just short of 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // clang-format off  (hand-aligned table)
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return SineIn(t);
    case Ease::OutSine:
      return Out(t, SineIn);
    case Ease::InOutSine:
      return InOut(t, SineIn);
    case Ease::InQuad:
      return Pow2(t);
    case Ease::OutQuad:
      return Out(t, Pow2);
    case Ease::InOutQuad:
      return InOut(t, Pow2);
    case Ease::InCubic:
      return Pow3(t);
    case Ease::OutCubic:
      return Out(t, Pow3);
    case Ease::InOutCubic:
      return InOut(t, Pow3);
    case Ease::InQuart:
      return Pow4(t);
    case Ease::OutQuart:
      return Out(t, Pow4);
    case Ease::InOutQuart:
      return InOut(t, Pow4);
    case Ease::InQuint:
      return Pow5(t);
    case Ease::OutQuint:
      return Out(t, Pow5);
    case Ease::InOutQuint:
      return InOut(t, Pow5);
    case Ease::InExpo:
      return ExpoIn(t);
    case Ease::OutExpo:
      return Out(t, ExpoIn);
    case Ease::InOutExpo:
      return InOut(t, ExpoIn);
    case Ease::InCirc:
      return CircIn(t);
    case Ease::OutCirc:
      return Out(t, CircIn);
    case Ease::InOutCirc:
      return InOut(t, CircIn);
    case Ease::InBack:
      // Negative while t < s / (s + 1), which is up to about 0.63 with the default overshoot.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the dip. The larger s2 restores it:
      // with the default s the dip stays at about 0.1.
      float s2 = s * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s2 + 1) * u - s2) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InElastic:
      return ElasticIn(t);
    case Ease::OutElastic:
      return Out(t, ElasticIn);
    case Ease::InOutElastic:
      return InOut(t, ElasticIn);
    case Ease::InBounce:
      return BounceIn(t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return InOut(t, BounceIn);
  }
  // clang-format on
  return t;
}

}  // namespace eng
