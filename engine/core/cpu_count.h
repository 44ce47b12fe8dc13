#pragma once
// How many processors this process may run on: its affinity mask, not the machine's count
// (std::thread::hardware_concurrency), which on a machine shared out by cpusets is far more than
// the process gets. Threads beyond this only take turns.
#include <sched.h>

#include <thread>

namespace eng {

inline unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace eng
