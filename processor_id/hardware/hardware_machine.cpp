// SPDX-License-Identifier: MIT
#include <cpuid_library/leaf_walk.h>
#include <cpuid_library/machine.h>

#include <string.h>

#include "hardware/leaf_buffer.h"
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

// total, counted once by the caller.
MachineResult VisitEach(size_t total, ProcessorVisitor visit, void* context) {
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

// The buffer in the bytes of the snapshot it becomes.
void StoreBuffer(const LeafBuffer& buffer, Snapshot* snapshot) {
  memcpy(static_cast<void*>(snapshot), &buffer, sizeof buffer);
}

void LoadBuffer(const Snapshot& snapshot, LeafBuffer* buffer) {
  memcpy(buffer, &snapshot, sizeof *buffer);
}

// The first readable processor's snapshot is taken on it, and the leaves it
// asked are the buffer the others answer on theirs: a CPUID is an exit to
// the hypervisor in a virtual machine, and decoding between the moves would
// run on a cold cache each time.
struct MachineFill {
  LogicalProcessor* processors;
  size_t first;  // the first readable processor; total while there is none
  bool buffered;
  LeafBuffer asked;
};

void FillOnItsProcessor(size_t index, uint32_t cpu, bool readable, void* context) {
  MachineFill& fill = *static_cast<MachineFill*>(context);
  LogicalProcessor& p = fill.processors[index];
  p = LogicalProcessor{};
  p.cpu = cpu;
  if (!readable) return;
  p.readable = 1;
  Processor& hardware = HardwareProcessor();
  if (fill.buffered) {
    LeafBuffer answered;
    ExecuteLeaves(hardware, fill.asked, &answered);
    StoreBuffer(answered, &p.snapshot);
    return;
  }
  if (fill.first < index) {
    FillSnapshot(&p.snapshot);
    return;
  }
  fill.first = index;
  FillRecordingLeaves(hardware, &fill.asked, &p.snapshot);
  fill.buffered = fill.asked.count <= LeafBuffer::kCapacity;
}

// Decodes each buffer here; a processor whose answers led its snapshot to
// other leaves than the first one's is read again on itself.
bool DecodeBuffers(const MachineFill& fill, size_t total) {
  Processor& hardware = HardwareProcessor();
  Affinity saved;
  bool moved = false;
  for (size_t n = fill.first + 1; n < total; ++n) {
    LogicalProcessor& p = fill.processors[n];
    if (p.readable == 0) continue;
    LeafBuffer answered;
    LoadBuffer(p.snapshot, &answered);
    if (FillFromLeaves(hardware, answered, &p.snapshot)) continue;
    if (!moved && !SaveAffinity(&saved)) return false;
    moved = true;
    uint32_t cpu = 0;
    p.snapshot = Snapshot{};
    if (RunOn(n, &cpu)) {
      FillSnapshot(&p.snapshot);
    } else {
      p.readable = 0;
    }
  }
  if (moved) RestoreAffinity(saved);
  return true;
}

}  // namespace

MachineResult OnEachProcessor(ProcessorVisitor visit, void* context, size_t* count) {
  *count = ProcessorCount();
  return VisitEach(*count, visit, context);
}

MachineResult FillMachine(LogicalProcessor* processors, size_t capacity, size_t* count) {
  const size_t total = ProcessorCount();
  *count = total;
  if (total > capacity) return MachineResult::kTooSmall;
  MachineFill fill{processors, total, false, {}};
  MachineResult result = VisitEach(total, FillOnItsProcessor, &fill);
  if (result == MachineResult::kRead && fill.buffered && !DecodeBuffers(fill, total)) {
    result = MachineResult::kFailed;
  }
  if (result == MachineResult::kRead) NumberMachine(processors, total);
  return result;
}

}  // namespace cpuidlib
