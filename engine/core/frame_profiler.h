#pragma once
// Where each frame's CPU time goes. The frame is cut into consecutive stretches, each charged to
// one phase: the App switches phase as the frame moves on, and the back end switches to the
// rasteriser and to presenting while it draws. Because every stretch starts where the last one
// ended, the phases of a frame add up to the frame exactly. The last `kCapacity` frames are kept;
// Summary() gives p50/p99/max per phase over the last N of them (the automation driver's
// "profile" command).
//
// Recording costs one clock read per switch (two per scope) and nothing else, so it stays on in
// every build. The back end's event pump before the frame is not part of it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameProfiler {
 public:
  enum Phase : uint8_t {
    kInput,           // early systems: input, web polling, the automation driver
    kFixed,           // fixed steps (FixedUpdate and the systems' fixed hooks)
    kUpdate,          // Starts, Update, invokes
    kTweensRoutines,  // routines and tweens
    kLateUpdate,      // LateUpdate and the late systems
    kEndOfFrame,      // scene loads and unloads, destruction, end-of-frame systems
    kDrawList,        // building the frame: cameras, canvases, batching
    kRaster,          // inside the render device: the back end's rasteriser
    kPresent,         // showing the picture
    kPhaseCount
  };
  static constexpr size_t kCapacity = 1024;
  static const char* Name(Phase p);

  // Nanoseconds from a steady clock; replaceable so tests can say how long things take.
  using ClockFn = int64_t (*)();
  explicit FrameProfiler(ClockFn clock = nullptr);
  // nullptr returns to the steady clock. Between frames only.
  void SetClock(ClockFn clock);

  void BeginFrame();
  // Charges the time since the last switch to the current phase and makes `p` current.
  // Outside a frame it does nothing.
  void Switch(Phase p) {
    if (!inFrame_) return;
    int64_t now = clock_();
    current_[phase_] += now - last_;
    last_ = now;
    phase_ = p;
  }
  Phase phase() const { return phase_; }
  bool inFrame() const { return inFrame_; }
  void EndFrame();

  // Charges a stretch of code to one phase and returns to the phase it interrupted.
  class Scope {
   public:
    Scope(FrameProfiler* p, Phase phase) : p_(p && p->inFrame_ ? p : nullptr) {
      if (p_) {
        previous_ = p_->phase_;
        p_->Switch(phase);
      }
    }
    ~Scope() {
      if (p_) p_->Switch(previous_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameProfiler* p_;
    Phase previous_ = kInput;
  };

  // Per-phase nanoseconds of one recorded frame, and its whole length.
  struct Frame {
    std::array<int64_t, kPhaseCount> phase{};
    int64_t total = 0;
  };
  size_t framesRecorded() const { return count_; }
  // The i-th most recent frame (0 = the last one finished); i < framesRecorded().
  const Frame& Recent(size_t i) const;

  struct Percentiles {
    double p50 = 0, p99 = 0, max = 0;  // milliseconds
  };
  struct Report {
    size_t frames = 0;
    Percentiles frame;
    std::array<Percentiles, kPhaseCount> phase{};
  };
  // Over the last `frames` frames (all kept ones when fewer were recorded).
  Report Summary(size_t frames) const;
  // One line: "frames=120 unit=ms frame=p50/p99/max input=p50/p99/max ...".
  static std::string Format(const Report& r);
  void Clear() { count_ = 0; }

 private:
  ClockFn clock_;
  bool inFrame_ = false;
  Phase phase_ = kInput;
  int64_t start_ = 0, last_ = 0;
  std::array<int64_t, kPhaseCount> current_{};
  std::vector<Frame> ring_;
  size_t next_ = 0, count_ = 0;
};

}  // namespace eng
