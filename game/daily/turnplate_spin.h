#pragma once
// The running highlight of the panel wheel, apart from what it looks like: a step every `speed`
// seconds (clamped to 0.05..0.1 s), one change of `speed` per lap (slower once fewer than 30
// steps are left, faster before), and the stop after the planned number of steps. Advancing
// allocates nothing: it runs every frame of a spin.
class TurnplateSpin {
 public:
  static constexpr float kMinStepSeconds = 0.05f;
  static constexpr float kMaxStepSeconds = 0.1f;
  static constexpr int kSlowDownSteps = 30;

  enum class Tick { Idle, Waited, Stepped, Stopped };

  // Plans a run of `steps` from the current slot.
  void Start(int steps);
  // One frame of `seconds`. On Stepped and Stopped, `previous` is the slot the highlight left
  // and `currentAward` the one it is on now.
  Tick Advance(float seconds);
  bool running() const { return running_; }

  int slotCount = 0;
  int currentAward = 0;  // the highlighted slot; kept between spins
  int tagAward = 0;      // steps left
  int previous = 0;
  float speed = 0.1f;      // seconds per step
  float addSpeed = 0.01f;  // change of `speed` per lap
  float currentTime = 0;   // since the last step

 private:
  bool running_ = false;
};
