// SPDX-License-Identifier: MIT
// Preloaded into the program, keeps it off logical processor 0 as a
// container's cpuset does: the kernel refuses an affinity that holds none
// of the cpuset's processors with EINVAL (the program asks for one at a
// time).
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" int sched_setaffinity(pid_t pid, size_t size, const cpu_set_t* set) noexcept {
  if (CPU_ISSET_S(0, size, set)) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(syscall(SYS_sched_setaffinity, pid, size, set));
}
