// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// RDT's leaves 0xF and 0x10, or AMD's 0x80000020, into the snapshot, whose
// vendor and features are read.
void ReadRdt(AskOnce& processor, cpuidlib_snapshot* snapshot);
// Leaf 0x14 into the snapshot, whose features are read.
void ReadProcessorTrace(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
