// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// Leaves 0x15 and 0x16 and the hypervisor's timing leaf into the snapshot,
// whose vendor, signature and hypervisor are read.
void ReadFrequencies(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
