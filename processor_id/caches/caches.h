// SPDX-License-Identifier: MIT
#pragma once

#include "record/ask_once.h"
#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// The processor's caches into the snapshot, whose vendor, signature and
// range leaves are read: each leaf that describes them executed once.
void ReadCaches(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
