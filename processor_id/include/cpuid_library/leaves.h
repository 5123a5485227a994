// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>

#include <cpuid_library/leaves_record.h>
#include <cpuid_library/machine_record.h>
#include <cpuid_library/processor_id_export.h>
#include <cpuid_library/snapshot_record.h>

// What the remaining leaves say, read from a filled snapshot: none of these
// executes CPUID. A query answers false where the processor does not have
// what it asks for (or its leaf is beyond the processor's range), and then
// leaves its output as it was; false too, and TlbCount -1, for a snapshot
// filled without CPUIDLIB_PART_LEAVES (SnapshotHolds tells them apart).
namespace cpuidlib {

// The physical, linear and guest physical address sizes; always answers
// for a processor with CPUID, assuming Linux's defaults without 0x80000008.
// What CPUID says, not what the OS makes of it: with memory encryption on,
// Linux counts fewer physical bits.
CPUIDLIB_PROCESSOR_ID_API bool GetAddressSizes(const Snapshot& snapshot, AddressSizes* sizes);

// Leaf 0x16's frequencies, the TSC's from leaf 0x15 or the hypervisor's
// timing leaf, and whether the TSC is invariant. False where no leaf gives
// a frequency or says whether the TSC is invariant (most AMD processors
// give only the latter, and no frequency is guessed).
CPUIDLIB_PROCESSOR_ID_API bool GetFrequencies(const Snapshot& snapshot, Frequencies* frequencies);

// The TLBs, from level 1 up, each from the best source the processor has
// (leaf 0x18, leaf 2's descriptors, 0x80000005, 0x80000006 and 0x80000019);
// -1 where the snapshot holds none of the remaining leaves.
CPUIDLIB_PROCESSOR_ID_API int TlbCount(const Snapshot& snapshot);
// False for an index past the last.
CPUIDLIB_PROCESSOR_ID_API bool GetTlb(const Snapshot& snapshot, int index, Tlb* tlb);

CPUIDLIB_PROCESSOR_ID_API bool GetSgx(const Snapshot& snapshot, Sgx* sgx);
// What the processor can encrypt, never whether this system runs encrypted
// (SEV_STATUS, an MSR, says that).
CPUIDLIB_PROCESSOR_ID_API bool GetSev(const Snapshot& snapshot, Sev* sev);
// Whether this is an Intel TDX guest: leaf 0x21 says "IntelTDX    ".
CPUIDLIB_PROCESSOR_ID_API bool IsTdxGuest(const Snapshot& snapshot);
CPUIDLIB_PROCESSOR_ID_API bool GetRdt(const Snapshot& snapshot, Rdt* rdt);
CPUIDLIB_PROCESSOR_ID_API bool GetProcessorTrace(const Snapshot& snapshot, ProcessorTrace* pt);

// The kinds of core of a machine (one only, CPUIDLIB_CORE_NOT_SAID, where
// the processor is not hybrid), in the order their first processor is
// listed: how many readable processors each has, and the index of the first
// of them, whose snapshot gives that kind's caches, TLBs and frequencies.
// Writes up to capacity of them and returns how many there are.
CPUIDLIB_PROCESSOR_ID_API size_t GetCoreTypes(const LogicalProcessor* processors, size_t count,
                                              CoreTypeCount* types, size_t capacity);

}  // namespace cpuidlib
