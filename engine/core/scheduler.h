#pragma once
// Invokes and routines of every component, resumed once per frame by the App. Changes made while
// the lists are walked (cancels, new entries) apply at once to what has not run yet: a cancelled
// invoke or stopped routine never runs, not even later in the same walk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  void AddInvoke(Component* owner, const std::string& name, double fireAt, double repeat,
                 std::function<void()> fn);
  void CancelInvokes(const Component* owner, const std::string* name);
  bool HasInvoke(const Component* owner, const std::string* name) const;

  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const Component* owner, RoutineId id);
  void StopRoutines(const Component* owner);
  size_t routineCount() const;
  size_t invokeCount() const;

  void RunInvokes(double now);
  void RunRoutines();
  void Clear();

 private:
  struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double fireAt;
    double repeat;  // <= 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct RoutineEntry {
    Ref<Component> owner;
    const Component* ownerKey;
    RoutineId id;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
  };
  // Resumes the innermost waiting routine of the entry while its wait is satisfied.
  void Step(RoutineEntry& entry);
  static bool Ready(Routine::promise_type& p);
  void Sweep();

  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextRoutineId_ = 1;
  bool sweepNeeded_ = false;
};

}  // namespace eng
