#pragma once
// Multicast callback list, in the manner of a delegate with += and -=: listeners are invoked in the
// order they were added, adding the same listener twice runs it twice, and Remove takes away the
// last matching entry. A listener is identified by its owner pointer and an optional tag, since
// std::function values cannot be compared.
//
// Listeners may add or remove listeners (themselves included) while an Invoke runs: a listener
// removed during an Invoke is not called later in that Invoke, and a listener added during an
// Invoke first runs on the next one.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(const void* owner, Fn fn, int tag = 0) {
    entries_.push_back(std::make_shared<Entry>(Entry{owner, tag, std::move(fn), false}));
  }
  // Anonymous listener; it can be removed only by Clear.
  void Add(Fn fn) { Add(nullptr, std::move(fn), 0); }
  bool Remove(const void* owner, int tag = 0) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->owner == owner && (*it)->tag == tag) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  bool Contains(const void* owner, int tag = 0) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
      return e->owner == owner && e->tag == tag;
    });
  }
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    // The snapshot keeps every listener (and its captures) alive through the walk, even when the
    // list itself is cleared or destroyed by one of them.
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const void* owner;
    int tag;
    Fn fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
