/*
 * Draws seeded random numbers from one 64-bit Mersenne Twister, with static functions that forward
 * to the generator held by the current App, so an App must be current before they are called.
 */
#include "engine/core/random.h"

#include <utility>

#include "engine/core/app.h"

namespace eng {

int RandomState::RangeInclusive(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

int RandomState::RangeExclusive(int lo, int hi) {
  // The distribution needs its lower bound not to exceed the upper, so an empty range has to leave
  // here; past it, RangeExclusive(0, 3) draws from 0 to 2.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float RandomState::Range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  return lo + (hi - lo) * Value();
}

float RandomState::Value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
}

void Random::InitState(uint64_t seed) {
  App::Current()->random().Seed(seed);
}
int Random::RangeInclusive(int lo, int hi) {
  return App::Current()->random().RangeInclusive(lo, hi);
}
int Random::Range(int lo, int hiExclusive) {
  return App::Current()->random().RangeExclusive(lo, hiExclusive);
}
float Random::Range(float lo, float hi) {
  return App::Current()->random().Range(lo, hi);
}
float Random::Value() {
  return App::Current()->random().Value();
}

}  // namespace eng
