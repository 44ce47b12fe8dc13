#pragma once
// The application root. It owns the engine services and every game object, and runs the frame:
//   early systems (input, web polling) → pending Starts → fixed steps (0.02 s from an accumulator,
//   capped per frame) → Update → invokes → routines → tweens → LateUpdate → late systems →
//   scene loads/unloads → deferred destruction → end-of-frame systems (durable writes) → render.
// One App exists at a time; App::Current() reaches it.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/datetime.h"
#include "engine/core/frame_profiler.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace eng {

class GameObject;
class Component;
class TweenManager;

// An engine service hooked into the frame. Systems are shut down in reverse order of adding.
class System {
 public:
  virtual ~System() = default;
  virtual void OnEarlyUpdate() {}
  // After the components' FixedUpdate of each fixed step (2D physics checks its triggers here).
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnEndOfFrame() {}
  virtual void OnShutdown() {}
};

class App {
 public:
  explicit App(std::unique_ptr<Backend> backend = nullptr,
               std::unique_ptr<WallClock> clock = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current() { return current_; }

  TimeState& time() { return time_; }
  RandomState& random() { return random_; }
  WallClock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  Backend& backend() { return *backend_; }
  // Per-phase CPU time of the recent frames (the back end charges drawing to it too).
  FrameProfiler& profiler() { return profiler_; }

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
    return nullptr;
  }

  // One frame of `realSeconds` wall time.
  void Tick(double realSeconds);
  // Runs frames from the back end's clock until the window closes or a quit is requested.
  void Run();
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  size_t objectCount() const { return objects_.size(); }
  size_t liveComponentCount() const { return liveCount_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(std::unique_ptr<GameObject> go);
  void MakeLive(Component* c);
  void MakeNotLive(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void RunStarts();
  template <class Fn>
  void ForEachLive(Fn&& fn);
  void CompactLive();
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);

  static App* current_;
  TimeState time_;
  RandomState random_;
  std::unique_ptr<WallClock> clock_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<SceneManager> scenes_;
  Scheduler scheduler_;
  FrameProfiler profiler_;
  std::unique_ptr<TweenManager> tweens_;
  struct SystemSlot {
    std::type_index type;
    std::unique_ptr<System> system;
  };
  std::vector<SystemSlot> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> live_;  // null slots are compacted after each walk
  size_t liveCount_ = 0;
  int walking_ = 0;
  bool liveHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
};

}  // namespace eng
