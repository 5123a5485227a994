// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/processor.h>
#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// Finds the hypervisor's leaves, for a processor whose leaf 1 reports one.
void FindHypervisor(Processor& processor, cpuidlib_snapshot* snapshot);

// The name of a well-known twelve-byte signature, else nullptr.
const char* KnownHypervisorName(const char* signature);

// Whether the hypervisor of that signature gives VMware's timing leaf at
// its base + 0x10: EAX the TSC's, EBX the bus's frequency, in kHz.
bool HasTimingLeaf(const char* signature);

}  // namespace cpuidlib
