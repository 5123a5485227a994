// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// Corrects the feature bits of processors that Intel or AMD document as
// reporting them falsely. The snapshot's vendor, signature and raw leaves
// are filled; its has bits are changed.
void CorrectFeatures(cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
