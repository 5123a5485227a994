// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// The processor's TLBs into the snapshot, whose vendor and range leaves
// are read.
void ReadTlbs(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
