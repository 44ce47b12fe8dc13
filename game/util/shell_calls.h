#pragma once
// The log a stand-in manager keeps of what it was asked to do, until the real manager replaces
// it. Every entry carries a run-wide sequence number, so calls into different stand-ins can be
// put in one order.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct ShellCall {
  std::string name;    // the operation, e.g. "TriggerTask"
  std::string detail;  // its arguments as text, e.g. "Level_Find 1"
  long sequence = 0;   // increasing over the whole run
};

class ShellCalls {
 public:
  // Keeps the latest kKept calls, so a long session does not grow the log without end.
  static constexpr size_t kKept = 4096;

  void Record(std::string name, std::string detail = {}) {
    if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
    calls_.push_back({std::move(name), std::move(detail), ++next_});
  }
  const std::vector<ShellCall>& calls() const { return calls_; }
  // "name detail" (or just "name") per call, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const ShellCall& c : calls_)
      out.push_back(c.detail.empty() ? c.name : c.name + " " + c.detail);
    return out;
  }
  // The sequence number of the first call named `name`; 0 when there was none.
  long FirstOf(const std::string& name) const {
    for (const ShellCall& c : calls_)
      if (c.name == name) return c.sequence;
    return 0;
  }

 private:
  static inline long next_ = 0;
  std::vector<ShellCall> calls_;
};
