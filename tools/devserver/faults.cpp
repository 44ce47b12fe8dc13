/*
 * Translates fault descriptions to and from text and keeps them in a table keyed by path prefix.
 * What FaultText writes for a parsed fault, ParseFault reads back. Each table method holds the
 * mutex throughout, and Match returns a copy that stays valid after a rule is replaced or removed.
 */
#include "faults.h"

#include <charconv>

namespace devserver {

namespace {
std::optional<int> Number(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be used up, so "12x" fails, as do empty text, overflow and negative
  // numbers.
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Fault> ParseFault(const std::string& text) {
  std::string name = text, arg;
  // "latency:250" is accepted too: it needs no escaping inside a form or query value.
  if (size_t eq = text.find_first_of("=:"); eq != std::string::npos) {
    name = text.substr(0, eq);
    arg = text.substr(eq + 1);
  }
  if (auto status = Number(name); status && arg.empty()) {
    // The length check turns away padded forms such as "0503", which also parse to 503.
    if (*status < 400 || *status > 599 || name.size() != 3) return std::nullopt;
    return Fault{Fault::kStatus, *status};
  }
  if (name == "truncate" && arg.empty()) return Fault{Fault::kTruncate, 0};
  if (name == "reset" && arg.empty()) return Fault{Fault::kReset, 0};
  if (name == "latency") {
    // A missing value fails here too, because Number rejects empty text.
    auto ms = Number(arg);
    if (!ms || *ms > 600000) return std::nullopt;
    return Fault{Fault::kLatency, *ms};
  }
  if (name == "trickle") {
    if (arg.empty()) return Fault{Fault::kTrickle, 4096};
    auto bps = Number(arg);
    if (!bps || *bps == 0) return std::nullopt;
    return Fault{Fault::kTrickle, *bps};
  }
  return std::nullopt;
}

std::string FaultText(const Fault& f) {
  switch (f.kind) {
    case Fault::kLatency:
      return "latency=" + std::to_string(f.value);
    case Fault::kStatus:
      return std::to_string(f.value);
    case Fault::kTruncate:
      return "truncate";
    case Fault::kReset:
      return "reset";
    case Fault::kTrickle:
      return "trickle=" + std::to_string(f.value);
  }
  return "?";
}

void FaultTable::Set(const std::string& prefix, const Fault& f) {
  std::lock_guard<std::mutex> lock(mutex_);
  rules_[prefix] = f;
}

bool FaultTable::Remove(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(mutex_);
  return rules_.erase(prefix) > 0;
}

void FaultTable::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  rules_.clear();
}

std::optional<Fault> FaultTable::Match(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::pair<const std::string, Fault>* best = nullptr;
  // The longest prefix wins: "/a/b/c" takes the rule for "/a/b" over "/a". Prefixes are compared
  // by character, so "/a" also matches "/abc", and an empty prefix matches every path.
  for (const auto& rule : rules_)
    if (path.compare(0, rule.first.size(), rule.first) == 0 &&
        (!best || rule.first.size() > best->first.size()))
      best = &rule;
  if (!best) return std::nullopt;
  return best->second;
}

std::string FaultTable::List() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out;
  for (const auto& [prefix, f] : rules_) out += prefix + " " + FaultText(f) + "\n";
  return out;
}

}  // namespace devserver
