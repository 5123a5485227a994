// SPDX-License-Identifier: MIT
#include <cpuid_library/leaf_walk.h>
#include <cpuid_library/machine.h>

#include "topology/machine_numbering.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <unistd.h>
#endif

namespace cpuidlib {

namespace {

#ifdef _WIN32

// Windows numbers a processor within its group of at most 64.
struct Affinity {
  GROUP_AFFINITY group;
};

bool SaveAffinity(Affinity* saved) {
  return GetThreadGroupAffinity(GetCurrentThread(), &saved->group) != 0;
}

void RestoreAffinity(const Affinity& saved) {
  SetThreadGroupAffinity(GetCurrentThread(), &saved.group, nullptr);
}

size_t ProcessorCount() {
  size_t count = 0;
  const WORD groups = GetActiveProcessorGroupCount();
  for (WORD g = 0; g < groups; ++g) count += GetActiveProcessorCount(g);
  return count;
}

// The n-th processor of every group, in order; false where the thread may
// not run on it.
bool RunOn(size_t n, uint32_t* cpu) {
  const WORD groups = GetActiveProcessorGroupCount();
  for (WORD g = 0; g < groups; ++g) {
    const DWORD inGroup = GetActiveProcessorCount(g);
    if (n >= inGroup) {
      n -= inGroup;
      continue;
    }
    *cpu = static_cast<uint32_t>(g) * 64 + static_cast<uint32_t>(n);
    GROUP_AFFINITY only{};
    only.Group = g;
    only.Mask = KAFFINITY{1} << n;
    if (SetThreadGroupAffinity(GetCurrentThread(), &only, nullptr) == 0) return false;
    // The call may return before the thread moves; a yield lets it.
    SwitchToThread();
    return true;
  }
  return false;
}

#else

struct Affinity {
  cpu_set_t set;
};

bool SaveAffinity(Affinity* saved) {
  return sched_getaffinity(0, sizeof saved->set, &saved->set) == 0;
}

void RestoreAffinity(const Affinity& saved) { sched_setaffinity(0, sizeof saved.set, &saved.set); }

// Every processor the system has set up, whether online or allowed.
size_t ProcessorCount() {
  const long configured = sysconf(_SC_NPROCESSORS_CONF);
  return configured > 0 ? static_cast<size_t>(configured) : 1;
}

bool RunOn(size_t n, uint32_t* cpu) {
  *cpu = static_cast<uint32_t>(n);
  if (n >= CPU_SETSIZE) return false;
  cpu_set_t only;
  CPU_ZERO(&only);
  CPU_SET(n, &only);
  return sched_setaffinity(0, sizeof only, &only) == 0 && sched_getcpu() == static_cast<int>(n);
}

#endif

}  // namespace

MachineResult OnEachProcessor(ProcessorVisitor visit, void* context, size_t* count) {
  const size_t total = ProcessorCount();
  *count = total;
  Affinity saved;
  if (!SaveAffinity(&saved)) return MachineResult::kFailed;
  for (size_t n = 0; n < total; ++n) {
    uint32_t cpu = 0;
    const bool readable = RunOn(n, &cpu);
    visit(n, cpu, readable, context);
  }
  // Back where it was, whatever happened on the way.
  RestoreAffinity(saved);
  return MachineResult::kRead;
}

MachineResult FillMachine(LogicalProcessor* processors, size_t capacity, size_t* count) {
  *count = ProcessorCount();
  if (*count > capacity) return MachineResult::kTooSmall;
  const MachineResult result = OnEachProcessor(
      [](size_t index, uint32_t cpu, bool readable, void* context) {
        LogicalProcessor& p = static_cast<LogicalProcessor*>(context)[index];
        p = LogicalProcessor{};
        p.cpu = cpu;
        if (!readable) return;
        p.readable = 1;
        FillSnapshot(&p.snapshot);
      },
      processors, count);
  if (result == MachineResult::kRead) NumberMachine(processors, *count);
  return result;
}

}  // namespace cpuidlib
