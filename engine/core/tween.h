#pragma once
// Tweens: timed changes of a value, stepped once per frame by the App after routines.
//   Tweens::Move(t, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   auto seq = Tweens::Sequence(); seq.Append(a).Join(b).AppendInterval(0.2f).AppendCallback(fn);
// A tween starts after its delay; its start value is read at that moment. Leftover time of a frame
// carries into the next loop. Killing a tween never calls its completion; Kill(true) jumps to the
// end and does. A tween made for an Object target dies silently with that target. Handles are an
// index plus a generation, so a stale handle never reaches a newer tween.
//
// Inside a routine a tween can be awaited, so that steps read top to bottom:
//   co_await Tweens::Scale(icon, 1.2f, 0.15f);        // pop
//   co_await Tweens::Move(icon, target, 0.5f).SetEase(Ease::InQuad);  // fly
//   co_await WaitForTween(land);                       // a handle kept from earlier
// The routine resumes on the frame after the tween completes or is killed (a killed tween, or one
// whose target died, never leaves a routine waiting).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class Transform;
class TweenManager;
class Tween;

enum class LoopType { Restart, Yoyo };

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = none
  explicit operator bool() const { return generation != 0; }
  bool operator==(const TweenId&) const = default;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* m, TweenId id) : manager_(m), id_(id) {}

  TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  TweenHandle& SetDelay(float seconds);
  // count < 0: endless. Each loop lasts the tween's duration.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& OnStart(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnKill(std::function<void()> fn);
  TweenHandle& SetId(const void* target);

  // Sequences only.
  TweenHandle& Append(TweenHandle t);
  TweenHandle& Join(TweenHandle t);
  TweenHandle& Insert(float atSeconds, TweenHandle t);
  TweenHandle& AppendInterval(float seconds);
  TweenHandle& AppendCallback(std::function<void()> fn);
  TweenHandle& InsertCallback(float atSeconds, std::function<void()> fn);

  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;
  TweenId id() const { return id_; }

  // Awaiting a tween waits for its end (see the top of this file).
  WaitWhile operator co_await() const;

 private:
  Tween* get() const;
  TweenManager* manager_ = nullptr;
  TweenId id_{};
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();

  // A value tween. `target` is used for KillTarget and, when `lifetime` is set, for dying with
  // that object. `apply` receives the eased progress and the start value captured at start.
  template <class T>
  TweenHandle To(const void* target, Ref<Object> lifetime, std::function<T()> getter,
                 std::function<void(const T&)> setter, T end, float duration);
  TweenHandle MakeSequence();
  TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

  // Kills every tween made for `target`; with complete, they jump to their end and complete.
  int KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  int activeCount() const;

  void Step(float deltaTime, float unscaledDeltaTime);

  Tween* Get(TweenId id) const;
  TweenId Add(std::unique_ptr<Tween> t);

 private:
  void Sweep();
  struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  bool stepping_ = false;
};

// Convenience constructors on the current App's manager.
class Tweens {
 public:
  static TweenHandle Move(Transform* t, Vec3 to, float duration);
  static TweenHandle LocalMove(Transform* t, Vec3 to, float duration);
  static TweenHandle Scale(Transform* t, Vec3 to, float duration);
  static TweenHandle Scale(Transform* t, float to, float duration) {
    return Scale(t, {to, to, to}, duration);
  }
  static TweenHandle Rotate(Transform* t, float degrees, float duration);  // world z angle
  static TweenHandle LocalRotate(Transform* t, float degrees, float duration);
  // Moves along a quadratic Bézier from the start position through the pull of `control`.
  static TweenHandle QuadBezierMove(Transform* t, Vec3 control, Vec3 end, float duration);
  // Moves through the waypoints at constant speed (straight segments).
  static TweenHandle PathMove(Transform* t, std::vector<Vec3> waypoints, float duration);
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue,
                           const void* target = nullptr);
  static TweenHandle Sequence();
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn);
  static int Kill(const void* target, bool complete = false);
  static TweenManager& Manager();
};

Vec3 QuadBezier(Vec3 p0, Vec3 p1, Vec3 p2, float t);

// Waits inside a routine until `tween` has completed or been killed.
WaitWhile WaitForTween(TweenHandle tween);

// ---- internals ----

class Tween {
 public:
  virtual ~Tween() = default;

  // Places the tween at `elapsed` seconds from its start (delay excluded, loops included).
  void GotoElapsed(float elapsed);
  float FullDuration() const;  // infinity for endless loops

  const void* target = nullptr;
  Ref<Object> lifetime;
  bool hasLifetime = false;
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  bool unscaled = false;
  bool relative = false;
  bool paused = false;
  bool dead = false;
  bool nested = false;  // owned by a sequence: stepped through it
  bool started = false;
  float delayLeft = 0;
  float elapsed = 0;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  virtual bool IsSequence() const { return false; }
  virtual void Begin() {}                  // reads start values
  virtual void Apply(float progress) = 0;  // progress of one loop, before easing and yoyo
  virtual void Finish(bool complete);      // called once when the tween ends

 protected:
  void ApplyLoop(int loopIndex, float position);
};

template <class T>
class ValueTween : public Tween {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T start{}, end{};

  void Begin() override {
    start = getter();
    if constexpr (requires { start + end; })
      if (relative) end = start + end;
  }
  void Apply(float p) override { setter(Lerp(start, end, Evaluate(ease, p, overshoot))); }

 private:
  static T Lerp(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, float>)
      return a + (b - a) * t;
    else if constexpr (std::is_same_v<T, Color>)
      return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                   a.a + (b.a - a.a) * t};
    else
      return a + (b - a) * t;
  }
};

class SequenceTween : public Tween {
 public:
  struct Item {
    float start;
    TweenId child;
    bool done = false;  // completed in the current loop
  };
  struct Call {
    float at;
    std::function<void()> fn;
  };
  TweenManager* manager = nullptr;
  std::vector<Item> items;
  std::vector<Call> calls;
  float lastAppendStart = 0;
  float position = -1;  // last placed position inside one loop

  bool IsSequence() const override { return true; }
  void Begin() override {}
  void Apply(float p) override;
  void Finish(bool complete) override;
  void Recalculate();
};

template <class T>
TweenHandle TweenManager::To(const void* target, Ref<Object> lifetime, std::function<T()> getter,
                             std::function<void(const T&)> setter, T end, float duration) {
  auto t = std::make_unique<ValueTween<T>>();
  t->target = target;
  t->hasLifetime = static_cast<bool>(lifetime);
  t->lifetime = std::move(lifetime);
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  t->end = end;
  t->duration = duration;
  return TweenHandle(this, Add(std::move(t)));
}

}  // namespace eng
