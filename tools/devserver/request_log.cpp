/*
 * Keeps the latest 10000 answered requests in memory, dropping the oldest when full, and renders
 * them as JSON under the same mutex.
 */
#include "request_log.h"

#include <nlohmann/json.hpp>

namespace devserver {

void RequestLog::Add(Entry e) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.size() >= kKept) entries_.erase(entries_.begin());
  entries_.push_back(std::move(e));
}

void RequestLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

std::string RequestLog::Json() const {
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json out = nlohmann::json::array();
  for (const Entry& e : entries_)
    out.push_back({{"method", e.method}, {"path", e.path}, {"status", e.status}, {"time", e.time}});
  // Invalid UTF-8 in a path is replaced; the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace devserver
