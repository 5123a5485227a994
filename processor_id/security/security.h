// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// Leaf 0x12 into the snapshot, whose features are read.
void ReadSgx(AskOnce& processor, cpuidlib_snapshot* snapshot);
// Whether leaf 0x21 names a TDX guest, into the snapshot.
void ReadTdx(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
