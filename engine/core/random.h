#pragma once
// Seedable random numbers of the running App.
#include <cstdint>
#include <random>

namespace eng {

class RandomState {
 public:
  explicit RandomState(uint64_t seed = 0x4d6f7373u) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Inclusive at both ends; lo > hi swaps them.
  int RangeInclusive(int lo, int hi);
  // [lo, hi) for integers as in the usual engines' Range(int, int); returns lo when hi <= lo.
  int RangeExclusive(int lo, int hi);
  float Range(float lo, float hi);
  float Value();  // [0, 1]

 private:
  std::mt19937_64 engine_;
};

class Random {
 public:
  static void InitState(uint64_t seed);
  static int RangeInclusive(int lo, int hi);
  static int Range(int lo, int hiExclusive);
  static float Range(float lo, float hi);
  static float Value();
};

}  // namespace eng
