/*
 * Records how long each phase of a frame takes and reduces the recent frames to percentiles.
 * BeginFrame clears the running totals, Switch adds to them, and EndFrame copies them into a ring
 * that overwrites its oldest entry when full. Summary reads the ring back through Recent, and
 * Format prints the result.
 */
#include "engine/core/frame_profiler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Nearest rank: the smallest value with at least `q` of the values at or below it.
double Rank(const std::vector<int64_t>& sorted, double q) {
  // For 120 values and q = 0.99 the rank is ceil(118.8) = 119, the second largest. Below 100
  // values p99 is simply the maximum. The clamp keeps rank - 1 from wrapping when q is 0.
  if (sorted.empty()) return 0;
  size_t n = sorted.size();
  size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(n)));
  rank = std::clamp<size_t>(rank, 1, n);
  return static_cast<double>(sorted[rank - 1]) / 1e6;
}

FrameProfiler::Percentiles Of(std::vector<int64_t>& values) {
  std::sort(values.begin(), values.end());
  FrameProfiler::Percentiles p;
  p.p50 = Rank(values, 0.5);
  p.p99 = Rank(values, 0.99);
  p.max = values.empty() ? 0 : static_cast<double>(values.back()) / 1e6;
  return p;
}

}  // namespace

const char* FrameProfiler::Name(Phase p) {
  static const char* const kNames[kPhaseCount] = {"input",           "fixed",       "update",
                                                  "tweens_routines", "late_update", "end_of_frame",
                                                  "draw_list",       "raster",      "present"};
  return p < kPhaseCount ? kNames[p] : "?";
}

FrameProfiler::FrameProfiler(ClockFn clock)
    : clock_(clock ? clock : &SteadyNanoseconds), ring_(kCapacity) {}

void FrameProfiler::SetClock(ClockFn clock) {
  clock_ = clock ? clock : &SteadyNanoseconds;
}

void FrameProfiler::BeginFrame() {
  current_.fill(0);
  phase_ = kInput;
  // One reading seeds both marks, so the phase times sum to last_ - start_.
  start_ = last_ = clock_();
  inFrame_ = true;
}

void FrameProfiler::EndFrame() {
  if (!inFrame_) return;
  // Switching to the phase already current charges the final stretch and moves last_ to the end of
  // the frame. It must run before inFrame_ is cleared, because Switch ignores calls outside a
  // frame.
  Switch(phase_);
  inFrame_ = false;
  Frame& f = ring_[next_];
  f.phase = current_;
  f.total = last_ - start_;
  next_ = (next_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
}

const FrameProfiler::Frame& FrameProfiler::Recent(size_t i) const {
  // Adding kCapacity first keeps the unsigned sum from going below zero: with next_ = 0 and i = 0
  // the slot is 1023.
  return ring_[(next_ + kCapacity - 1 - i) % kCapacity];
}

FrameProfiler::Report FrameProfiler::Summary(size_t frames) const {
  Report r;
  r.frames = std::min(frames, count_);
  std::vector<int64_t> values(r.frames);
  for (size_t i = 0; i < r.frames; ++i) values[i] = Recent(i).total;
  r.frame = Of(values);
  for (size_t p = 0; p < kPhaseCount; ++p) {
    // Of has sorted the values in place, so every slot is refilled for each phase.
    for (size_t i = 0; i < r.frames; ++i) values[i] = Recent(i).phase[p];
    r.phase[p] = Of(values);
  }
  return r;
}

std::string FrameProfiler::Format(const Report& r) {
  auto three = [](const Percentiles& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.3f/%.3f/%.3f", p.p50, p.p99, p.max);
    return std::string(buf);
  };
  std::string s = "frames=" + std::to_string(r.frames) + " unit=ms frame=" + three(r.frame);
  for (size_t p = 0; p < kPhaseCount; ++p)
    s += std::string(" ") + Name(static_cast<Phase>(p)) + "=" + three(r.phase[p]);
  return s;
}

}  // namespace eng
