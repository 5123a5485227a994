// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/processor.h>
#include <cpuid_library/snapshot.h>

namespace cpuidlib {

// What one logical processor answered to the leaves another one's snapshot
// asked, in their order, so that it is decoded later, elsewhere. It is kept
// in the bytes of the snapshot it will become: the machine's storage is the
// caller's, and nothing here allocates.
struct LeafBuffer {
  struct Answer {
    uint32_t leaf, subleaf;
    CpuidRegisters registers;
  };
  static constexpr size_t kCapacity = (sizeof(cpuidlib_snapshot) - 16) / sizeof(Answer);

  uint32_t count;
  uint32_t xcr0Read;  // 1 where the snapshot read XCR0
  uint64_t xcr0;
  Answer answers[kCapacity];
};
static_assert(sizeof(LeafBuffer) <= sizeof(cpuidlib_snapshot), "a buffer fits in its snapshot");

// The snapshot of this processor, with each leaf it asks written into the
// buffer.
void FillRecordingLeaves(Processor& hardware, LeafBuffer* asked, Snapshot* snapshot);

// Executes on this processor the leaves (and XGETBV) that another asked.
inline void ExecuteLeaves(Processor& hardware, const LeafBuffer& asked, LeafBuffer* answered) {
  answered->count = asked.count;
  answered->xcr0Read = asked.xcr0Read;
  for (size_t i = 0; i < asked.count; ++i) {
    const LeafBuffer::Answer& a = asked.answers[i];
    answered->answers[i] = {a.leaf, a.subleaf, hardware.CpuidSubleaf(a.leaf, a.subleaf)};
  }
  answered->xcr0 = 0;
  if (asked.xcr0Read != 0) hardware.ReadXcr0Enabled(&answered->xcr0);
}

// The snapshot decoded from a buffer, with no CPUID (flags answers the
// flags register); false where the answers led it to leaves the buffer
// does not hold in their place.
bool FillFromLeaves(Processor& flags, const LeafBuffer& answered, Snapshot* snapshot);

}  // namespace cpuidlib
