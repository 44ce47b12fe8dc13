// Fault injection rules of the devserver: a rule applies to every request whose path starts
// with its prefix (the longest matching prefix wins). Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

struct Fault {
  enum Kind { kLatency, kStatus, kTruncate, kReset, kTrickle } kind = kLatency;
  int value = 0;  // latency: milliseconds; status: the HTTP status; trickle: bytes per second
};

// "latency=250", an HTTP status from 400 to 599 ("404", "429", "500" ...), "truncate", "reset",
// "trickle", "trickle=2048" (or ":" for "=").
std::optional<Fault> ParseFault(const std::string& text);
std::string FaultText(const Fault& f);

class FaultTable {
 public:
  void Set(const std::string& prefix, const Fault& f);
  bool Remove(const std::string& prefix);
  void Clear();
  std::optional<Fault> Match(const std::string& path) const;
  std::string List() const;  // one "prefix kind" line per rule

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Fault> rules_;
};

}  // namespace devserver
