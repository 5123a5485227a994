// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// The x86-64 psABI's level from the snapshot's has bits, and from its usable
// bits (-1 where that depends on an unknown XCR0).
int32_t LevelFromFeatures(const cpuidlib_snapshot& snapshot);
int32_t UsableLevelFromFeatures(const cpuidlib_snapshot& snapshot);

}  // namespace cpuidlib
