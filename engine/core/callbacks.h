#pragma once
// Multicast callback list, in the manner of a delegate with += and -=: listeners are invoked in the
// order they were added, adding the same listener twice runs it twice, and Remove takes away the
// last matching entry. A listener is identified by its owner pointer and an optional tag, since
// std::function values cannot be compared. Invoke walks a snapshot, so listeners may add or remove
// listeners (themselves included) while it runs; changes take effect on the next Invoke.
#include <algorithm>
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(const void* owner, Fn fn, int tag = 0) {
    entries_.push_back({owner, tag, std::move(fn)});
  }
  // Anonymous listener; it can be removed only by Clear.
  void Add(Fn fn) { Add(nullptr, std::move(fn), 0); }
  bool Remove(const void* owner, int tag = 0) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == owner && it->tag == tag) {
        entries_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  bool Contains(const void* owner, int tag = 0) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && e.tag == tag; });
  }
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) e.fn(args...);
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const void* owner;
    int tag;
    Fn fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
