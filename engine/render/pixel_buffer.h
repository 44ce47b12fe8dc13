#pragma once
// Storage for decoded pixels. Pictures are big (a level backdrop is 2160x3840, 33 MB), and
// filling a fresh buffer costs more in page faults than decoding into it, so:
//  - sizing the buffer does not zero it: whoever sizes it writes every byte (decoders, screen
//    reads); code that wants a clear picture says so with assign(n, 0);
//  - buffers of 4 MB and more come straight from the kernel and go back to it when freed, so a
//    level's pictures leave the process with the level. Huge pages are not asked for: where the
//    kernel compacts memory on demand for them (transparent_hugepage defrag "madvise", a common
//    default) the first touch of a fresh 33 MB buffer stalls for tens of milliseconds, which in
//    the real game made entering the largest level 179 ms instead of 107 ms.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace eng {

template <class T>
struct PixelAllocator {
  using value_type = T;
  static constexpr size_t kKernelBytes = size_t(4) << 20;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kKernelBytes) return static_cast<T*>(::operator new(bytes));
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept {
    const size_t bytes = n * sizeof(T);
    if (bytes < kKernelBytes)
      ::operator delete(p);
    else
      ::munmap(p, bytes);
  }

  // Default-initialisation: no zeroing when the vector grows without a value.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

using PixelBuffer = std::vector<uint8_t, PixelAllocator<uint8_t>>;

}  // namespace eng
