/*
 * Drives the game frame by frame and decides when components start, update and die. Run measures
 * real time and passes it to Tick, which goes through starts, fixed steps, updates, tweens and
 * late updates, then scene changes and destruction, and finally rendering. Starting and destroying
 * go through queues that Tick empties at set points, so game code can create and destroy objects
 * in the middle of an update. live_ holds the components to walk; entries removed during a walk
 * become null holes until it ends.
 */
#include "engine/core/app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"

namespace eng {

App* App::current_ = nullptr;

App::App(std::unique_ptr<Backend> backend, std::unique_ptr<WallClock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {
  if (current_) LogError("A second App was created while one is running");
  // Set before the managers are made, so their constructors can already find this App. A second
  // App is logged but still takes over as the current one.
  current_ = this;
  scenes_ = std::make_unique<SceneManager>();
  tweens_ = std::make_unique<TweenManager>();
}

// Objects are destroyed first, while scheduler, tweens and systems still exist for their OnDestroy
// hooks. All systems are then told to shut down, last added first, before any of them is freed.
App::~App() {
  shuttingDown_ = true;
  scenes_->DestroyAll();
  ProcessDestroys();
  scenes_->FinishUnloads();
  scheduler_.Clear();
  tweens_->KillAll();
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->system->OnShutdown();
  while (!systems_.empty()) systems_.pop_back();
  objects_.clear();
  tweens_.reset();
  scenes_.reset();
  if (current_ == this) current_ = nullptr;
}

void App::Register(std::unique_ptr<GameObject> go) {
  // The index lets DestroyNow find the object without a search.
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(go));
}

void App::MakeLive(Component* c) {
  c->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(c);
  ++liveCount_;
}

void App::MakeNotLive(Component* c) {
  if (c->liveIndex_ >= 0 && static_cast<size_t>(c->liveIndex_) < live_.size() &&
      live_[static_cast<size_t>(c->liveIndex_)] == c) {
    // The slot is emptied, not erased, so the indices of a walk in progress stay valid.
    live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
    liveHoles_ = true;
    --liveCount_;
  }
  c->liveIndex_ = -1;
  if (!walking_) CompactLive();
}

// Closes the holes and keeps the order: {A, null, B} becomes {A, B}, and B's index goes from 2 to
// 1.
void App::CompactLive() {
  if (!liveHoles_) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (Component* c = live_[i]) {
      c->liveIndex_ = static_cast<int>(out);
      live_[out++] = c;
    }
  }
  live_.resize(out);
  liveHoles_ = false;
}

template <class Fn>
void App::ForEachLive(Fn&& fn) {
  // A counter, not a flag, because walks can nest; only the outermost one may compact the list.
  ++walking_;
  size_t n = live_.size();  // components made live during the walk wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // Checked afresh for each component, since an earlier callback may have disabled or destroyed
    // it.
    if (c && c->live_ && c->started_ && !c->destroyQueued_ && !c->gameObject_->destroyQueued_)
      fn(c);
  }
  --walking_;
  if (!walking_) CompactLive();
}

void App::QueueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void App::RunStarts() {
  // Starts may create components that need starting too; they run in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || c->destroyQueued_ || c->gameObject_->destroyQueued_) continue;
    if (!c->live_) {
      c->startQueued_ = false;  // will queue again when enabled
      continue;
    }
    // Marked before the call, so a Start that leads to another queue entry for itself does not run
    // twice.
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void App::QueueDestroy(GameObject* go) {
  // The whole subtree stops updating now; hooks and freeing wait for the end of the frame.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyQueued_ = true;
    for (Transform* t : g->transform_->children()) stack.push_back(t->gameObject());
  }
  // Only the root is queued; DestroyNow reaches the children through it.
  destroyObjects_.emplace_back(go);
}

void App::QueueDestroy(Component* c) {
  if (c->destroyQueued_) return;
  c->destroyQueued_ = true;
  destroyComponents_.emplace_back(c);
}

void App::DestroyComponentNow(Component* c) {
  c->Deactivate();
  // OnDestroy runs only for a component that was awoken, and at most once. The mark comes first,
  // so a nested call skips the hook. Invokes and routines are cancelled afterwards to catch those
  // OnDestroy itself sets up.
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  scheduler_.CancelInvokes(c, nullptr);
  scheduler_.StopRoutines(c);
}

void App::DestroyNow(GameObject* go) {
  // Children first, each one's components in reverse order of adding.
  std::vector<Transform*> kids = go->transform_->children_;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow((*it)->gameObject());
  for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it)
    DestroyComponentNow(it->get());
  go->transform_->DetachFromParent();
  // Free the object: swap it to the end of the registry.
  size_t idx = go->registryIndex_;
  if (idx < objects_.size() && objects_[idx].get() == go) {
    // With five objects and index 1 to free, the one at 4 moves to 1 and takes that index. If the
    // object is last already, it swaps with itself. go is freed by the pop and must not be used
    // afterwards.
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->registryIndex_ = idx;
    objects_.pop_back();
  }
}

void App::ProcessDestroys() {
  // OnDestroy may destroy more; repeat until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out first, so entries added by OnDestroy go into a fresh list for the
    // next round and do not disturb this loop.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroyed_) continue;
      GameObject* owner = c->gameObject_;
      if (owner->destroyQueued_) continue;  // goes with its object
      DestroyComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                 list.end());
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objs) {
      GameObject* g = ref.get();
      if (!g) continue;
      // A descendant of an object also being destroyed goes with its ancestor.
      bool ancestorQueued = false;
      for (Transform* p = g->transform_->parent(); p; p = p->parent())
        if (p->gameObject()->destroyQueued_) ancestorQueued = true;
      if (!ancestorQueued) DestroyNow(g);
    }
  }
}

void App::Tick(double realSeconds) {
  TimeState& t = time_;
  // A long stall is cut to maximumDeltaTime: 0.5 s with a maximum of 0.1 advances the game by 0.1,
  // while realtimeSinceStartup takes the full 0.5.
  float unscaled =
      static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(t.maximumDeltaTime)));
  ++t.frameCount;
  t.realtimeSinceStartup += realSeconds;
  t.unscaledDeltaTime = unscaled;
  t.unscaledTime += unscaled;
  float scaled = unscaled * t.timeScale;
  FrameProfiler& prof = profiler_;
  prof.BeginFrame();
  clock_->OnFrame(realSeconds);

  // By index: a system may be added while the systems run (first use of a lazily made one).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnEarlyUpdate();
  prof.Switch(FrameProfiler::kUpdate);
  RunStarts();

  // Fixed steps: game time advances step by step so FixedUpdate sees its own time.
  t.fixedAccumulator += scaled;
  int steps = 0;
  double frameStart = t.time;
  prof.Switch(FrameProfiler::kFixed);
  // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
  // frame. At a time scale of 0 nothing accumulates, so no step runs, but Update still does.
  while (t.fixedAccumulator >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnFixedUpdate();
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
  }
  if (steps == t.maxFixedStepsPerFrame && t.fixedAccumulator >= t.fixedDeltaTime)
    t.fixedAccumulator = 0;  // too far behind: drop the backlog rather than spiral
  t.inFixedStep = false;
  t.time = frameStart + scaled;
  // Put back from the fixed step's length before Update reads it.
  t.deltaTime = scaled;

  prof.Switch(FrameProfiler::kUpdate);
  // Picks up components created during the fixed steps, so they get their first Update in this
  // frame.
  RunStarts();
  ForEachLive([](Component* c) { c->Update(); });
  scheduler_.RunInvokes(t.time);
  prof.Switch(FrameProfiler::kTweensRoutines);
  scheduler_.RunRoutines();
  tweens_->Step(scaled, unscaled);
  prof.Switch(FrameProfiler::kLateUpdate);
  // Runs after invokes, routines and tweens, so LateUpdate sees where they have left things.
  ForEachLive([](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnLateUpdate();

  prof.Switch(FrameProfiler::kEndOfFrame);
  // Scene operations may queue objects for destruction, so destroys follow them, and unloads
  // finish once those objects are gone. Rendering comes last and meets none of them.
  scenes_->ProcessOperations(t.frameCount);
  ProcessDestroys();
  scenes_->FinishUnloads();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnEndOfFrame();
  prof.Switch(FrameProfiler::kDrawList);
  backend_->Render(*this);
  prof.EndFrame();
}

void App::Run() {
  double last = backend_->MonotonicSeconds();
  while (!quitRequested_) {
    if (!backend_->PumpEvents()) break;
    double now = backend_->MonotonicSeconds();
    // Measured from frame start to frame start, so the sleep below counts towards the next delta.
    Tick(now - last);
    last = now;
    if (time_.targetFrameRate > 0) {
      double frame = 1.0 / time_.targetFrameRate;
      double spent = backend_->MonotonicSeconds() - now;
      // At a target of 60, a frame lasts about 16.7 ms; after 5 ms of work the thread sleeps for
      // the other 11.7. A target of 0 or less never sleeps here.
      if (spent < frame) std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
    }
  }
}

}  // namespace eng
