// The devserver's record of the requests it answered: method, path (no query), status and
// time. Never bodies or headers, so it can be shown to anyone. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class RequestLog {
 public:
  struct Entry {
    std::string method, path;
    int status = 0;
    double time = 0;  // seconds since 1970 by the machine's clock
  };
  static constexpr size_t kKept = 10000;

  void Add(Entry e);
  void Clear();
  std::string Json() const;  // [{"method":..,"path":..,"status":..,"time":..}, ...]

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace devserver
