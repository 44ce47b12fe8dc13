#pragma once
// Base of everything that can be destroyed (game objects and components) and the weak handle
// that reads as empty once its object is gone.
#include <memory>
#include <string>

namespace eng {

class Object {
 public:
  Object() : cell_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *cell_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<Object*> cell_;  // shared with every Ref; cleared when the object dies
};

// Weak handle. Copying is cheap; get() is nullptr once the object has been destroyed (after the
// end of the frame in which Destroy was called), so a stale handle never reaches freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made from pointers everywhere
    if (p) cell_ = static_cast<const Object*>(p)->cell_;
  }
  template <class U>
  Ref(const Ref<U>& o) : cell_(o.cell_), ptr_(o.ptr_) {}  // NOLINT: upcast

  T* get() const { return (cell_ && *cell_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset() {
    cell_.reset();
    ptr_ = nullptr;
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Object*> cell_;
  T* ptr_ = nullptr;
};

}  // namespace eng
