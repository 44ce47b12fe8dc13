/*
 * Runs delayed calls and coroutine routines on behalf of components. RunInvokes fires the calls
 * that are due, and RunRoutines resumes routines whose wait is over through Step, which works on
 * the innermost child and climbs to the parent when that child ends. Cancelling and stopping just
 * set flags; Sweep erases flagged entries after a walk, so pointers held during the walk stay
 * valid. Entries record their owner twice: a weak handle that tells whether it still exists, and a
 * raw address used for matching.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  invokes_.clear();
  for (auto& r : routines_)
    if (r->root && !r->running) r->root.destroy();
  routines_.clear();
}

void Scheduler::AddInvoke(Component* owner, const std::string& name, double fireAt, double repeat,
                          std::function<void()> fn) {
  auto e = std::make_unique<InvokeEntry>();
  e->owner = owner;
  e->ownerKey = owner;
  e->name = name;
  e->fireAt = fireAt;
  e->repeat = repeat;
  e->fn = std::move(fn);
  invokes_.push_back(std::move(e));
}

// A null name cancels every invoke of the owner. Matching uses ownerKey, which still compares
// equal after the weak handle has gone empty.
void Scheduler::CancelInvokes(const Component* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e->ownerKey == owner && (!name || e->name == *name)) {
      e->cancelled = true;
      sweepNeeded_ = true;
    }
}

bool Scheduler::HasInvoke(const Component* owner, const std::string* name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& e) {
    return !e->cancelled && e->ownerKey == owner && (!name || e->name == *name);
  });
}

void Scheduler::RunInvokes(double now) {
  // Due invokes fire in order of their time; ones added while firing wait for the next frame.
  std::vector<InvokeEntry*> due;
  for (auto& e : invokes_)
    if (!e->cancelled && e->fireAt <= now) due.push_back(e.get());
  std::stable_sort(due.begin(), due.end(),
                   [](InvokeEntry* a, InvokeEntry* b) { return a->fireAt < b->fireAt; });
  for (InvokeEntry* e : due) {
    if (e->cancelled) continue;
    if (!e->owner || e->owner->gameObject()->destroyQueued()) {
      e->cancelled = true;
      sweepNeeded_ = true;
      continue;
    }
    if (e->repeat > 0) {
      // With fireAt 1.0, repeat 0.5 and now 3.2, the next time would be 1.5, already past, so it
      // becomes 3.7.
      e->fireAt += e->repeat;
      if (e->fireAt <= now) e->fireAt = now + e->repeat;  // never fire a backlog in one frame
    } else {
      // Marked before the call, so HasInvoke no longer counts this entry while fn runs.
      e->cancelled = true;
      sweepNeeded_ = true;
    }
    auto fn = e->fn;  // the entry may be cancelled (or the owner destroyed) inside
    fn();
  }
  Sweep();
}

RoutineId Scheduler::StartRoutine(Component* owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto e = std::make_unique<RoutineEntry>();
  e->owner = owner;
  e->ownerKey = owner;
  e->id = RoutineId{nextRoutineId_++};
  e->root = h;
  // The entry is allocated on its own, so raw stays good if the routine starts others and
  // routines_ grows during Step.
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  Step(*raw);  // runs at once up to its first wait
  RoutineId id = raw->id;
  if (raw->root && raw->root.done() && !raw->running) {
    raw->root.destroy();
    // Clearing the handle keeps Sweep from destroying the same frame again.
    raw->root = {};
    raw->stopped = true;
    sweepNeeded_ = true;
  }
  return id;
}

void Scheduler::StopRoutine(const Component* owner, RoutineId id) {
  for (auto& e : routines_)
    if (e->ownerKey == owner && e->id == id) {
      e->stopped = true;
      sweepNeeded_ = true;
    }
}

void Scheduler::StopRoutines(const Component* owner) {
  for (auto& e : routines_)
    if (e->ownerKey == owner) {
      e->stopped = true;
      sweepNeeded_ = true;
    }
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

size_t Scheduler::invokeCount() const {
  return static_cast<size_t>(
      std::count_if(invokes_.begin(), invokes_.end(), [](auto& e) { return !e->cancelled; }));
}

bool Scheduler::Ready(Routine::promise_type& p) {
  App* app = App::Current();
  switch (p.wait) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::Frame:
      return app->time().frameCount > p.frame;
    case Routine::WaitKind::Seconds:
      // The frame test makes a wait of 0 seconds last until a later frame, even when RunRoutines
      // comes after the suspension in the same one.
      return app->time().frameCount > p.frame && app->time().time >= p.until;
    case Routine::WaitKind::RealSeconds:
      return app->time().frameCount > p.frame && app->time().unscaledTime >= p.until;
    case Routine::WaitKind::Until:
      return p.predicate();
    case Routine::WaitKind::Child:
      return false;
  }
  return false;
}

void Scheduler::Step(RoutineEntry& e) {
  // The running flag keeps a routine from being resumed again from inside itself, and tells Sweep
  // to leave its frame alone.
  if (e.stopped || !e.root || e.running) return;
  e.running = true;
  Routine::Handle h = e.root;
  while (!e.stopped) {
    while (h.promise().child) h = h.promise().child;  // innermost routine
    if (!Ready(h.promise())) break;
    // The old wait is cleared before resuming because the routine records its next one while it
    // runs.
    h.promise().wait = Routine::WaitKind::None;
    h.promise().predicate = nullptr;
    h.resume();
    if (e.stopped) break;
    if (!h.done()) {
      if (h.promise().child) continue;  // a new child starts at once
      break;
    }
    Routine::Handle parent = h.promise().parent;
    if (!parent) break;  // the root finished
    // The parent's promise owns the child and destroys it in its destructor, so it has to forget
    // the handle when the frame is freed here.
    parent.promise().child = {};
    parent.promise().wait = Routine::WaitKind::None;
    h.destroy();
    h = parent;  // the parent continues in the same frame
  }
  e.running = false;
  if (e.root.done()) {
    e.stopped = true;
    sweepNeeded_ = true;
  }
}

void Scheduler::RunRoutines() {
  // The count is fixed first: routines started during the walk were already run up to their first
  // wait by StartRoutine. Indexing also survives the list growing.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped) continue;
    if (!e->owner || e->owner->gameObject()->destroyQueued()) {
      e->stopped = true;
      sweepNeeded_ = true;
      continue;
    }
    Step(*e);
  }
  Sweep();
}

void Scheduler::Sweep() {
  if (!sweepNeeded_) return;
  // Reset before the frames are destroyed, so a routine stopped by their destructors sets it again
  // and is left to a later sweep.
  sweepNeeded_ = false;
  std::erase_if(invokes_, [](auto& e) { return e->cancelled; });
  std::vector<Routine::Handle> dead;
  std::erase_if(routines_, [&](auto& e) {
    if (!e->stopped || e->running) return false;
    if (e->root) dead.push_back(e->root);
    return true;
  });
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (auto h : dead) h.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Seconds;
  // Suspended at time 2.0 with seconds 1.5, the routine becomes ready once time reaches 3.5.
  h.promise().until = App::Current()->time().time + seconds;
  h.promise().frame = App::Current()->time().frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::RealSeconds;
  h.promise().until = App::Current()->time().unscaledTime + seconds;
  h.promise().frame = App::Current()->time().frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Frame;
  h.promise().frame = App::Current()->time().frameCount;
}

}  // namespace eng
