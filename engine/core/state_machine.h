#pragma once
// A state machine over an owner's member functions: one table gives each state its enter,
// update, fixed-update and exit handlers (any may be left out: that part does nothing).
//
//   enum class States { Idle, Walk };
//   constexpr eng::EnumNames<States, 2> kStates{{{{States::Idle, "Idle"}, {States::Walk,
//   "Walk"}}}}; using Fsm = eng::StateMachine<States, Cat>; static constexpr Fsm::Row kTable[] = {
//       {States::Idle, &Cat::Idle_Enter, &Cat::Idle_Update},
//       {States::Walk, &Cat::Walk_Enter, &Cat::Walk_Update, nullptr, &Cat::Walk_Exit}};
//   Fsm fsm{*this, kTable, eng::NamesFrom(kStates), "Cat"};
//   fsm.ChangeState(States::Idle);   // then fsm.Update() from Update, fsm.FixedUpdate() ...
//
// ChangeState runs the old state's exit handler, then the new one's enter handler. An enter
// handler may change state again at once (the new state is left the usual way, its exit first).
// A change asked for from inside an exit handler is refused and logged: the machine is between
// states there, and following it would skip the enter that was under way. Changing to the state
// the machine is in leaves and enters it again.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace eng {

// A state's name for logs and dumps, from its enum-names table (which must outlive the machine,
// as a constexpr table does).
template <class E, size_t N>
std::function<std::string(E)> NamesFrom(const EnumNames<E, N>& names) {
  return [&names](E e) { return names.Name(e); };
}

template <class S, class Owner>
class StateMachine {
 public:
  using Handler = void (Owner::*)();
  struct Row {
    S state;
    Handler enter = nullptr;
    Handler update = nullptr;
    Handler fixedUpdate = nullptr;
    Handler exit = nullptr;
  };
  // Chains of changes made from enter handlers longer than this are cut off (a loop of states
  // that always move on would never return).
  static constexpr int kMaxChain = 32;
  // States are small non-negative enum values (they index the table).
  static constexpr size_t kMaxStates = 256;

  StateMachine(Owner& owner, std::span<const Row> table, std::function<std::string(S)> names,
               std::string logName)
      : owner_(&owner), names_(std::move(names)), logName_(std::move(logName)) {
    for (const Row& r : table) {
      size_t i = Slot(r.state);
      if (i >= kMaxStates) {
        LogError(logName_ + ": state " + Name(r.state) + " is out of the table's range");
        continue;
      }
      if (i >= rows_.size()) rows_.resize(i + 1);
      if (rows_[i].known)
        LogError(logName_ + ": state " + Name(r.state) +
                 " is in the table twice; the first counts");
      else
        rows_[i] = {r, true};
    }
  }

  // False when refused (asked from an exit handler, or too long a chain of changes).
  bool ChangeState(S next) {
    if (exiting_) {
      LogWarning(logName_ + ": change to " + Name(next) + " refused while leaving " + Name(state_));
      return false;
    }
    if (depth_ >= kMaxChain) {
      LogError(logName_ + ": state changes run in a loop; stopped at " + Name(next));
      return false;
    }
    ++depth_;
    if (started_) {
      exiting_ = true;
      Call(Find(state_), &Row::exit);
      exiting_ = false;
    }
    previous_ = state_;
    hadPrevious_ = started_;
    state_ = next;
    started_ = true;
    ++changes_;
    if (logChanges)
      LogInfo(logName_ + ": " + (hadPrevious_ ? Name(previous_) : std::string("-")) + " -> " +
              Name(next));
    Call(Find(next), &Row::enter);
    --depth_;
    return true;
  }
  // Forward the owner's per-frame and per-fixed-step updates here.
  void Update() {
    if (started_) Call(Find(state_), &Row::update);
  }
  void FixedUpdate() {
    if (started_) Call(Find(state_), &Row::fixedUpdate);
  }

  bool started() const { return started_; }
  S state() const { return state_; }
  // The state left by the last change (the current one before any change).
  S previousState() const { return hadPrevious_ ? previous_ : state_; }
  std::string stateName() const { return started_ ? Name(state_) : std::string(); }
  // Changes made so far (for dumps and tests).
  int changes() const { return changes_; }
  // Logs every change as "<logName>: Old -> New".
  bool logChanges = false;

 private:
  struct Entry {
    Row row{};
    bool known = false;
  };
  static size_t Slot(S s) {
    long long v = static_cast<long long>(s);
    return v < 0 ? kMaxStates : static_cast<size_t>(v);
  }
  const Row* Find(S s) const {
    size_t i = Slot(s);
    return i < rows_.size() && rows_[i].known ? &rows_[i].row : nullptr;
  }
  void Call(const Row* row, Handler Row::*which) {
    if (row && row->*which) (owner_->*(row->*which))();
  }
  std::string Name(S s) const {
    return names_ ? names_(s) : std::to_string(static_cast<long long>(s));
  }

  Owner* owner_;
  std::function<std::string(S)> names_;
  std::string logName_;
  std::vector<Entry> rows_;
  S state_{};
  S previous_{};
  bool started_ = false;
  bool hadPrevious_ = false;
  bool exiting_ = false;
  int depth_ = 0;
  int changes_ = 0;
};

}  // namespace eng
