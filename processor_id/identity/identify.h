// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// Which row of the identity table the processor is, and its compiler
// target, into the snapshot, whose features, usable state, levels, caches
// and core type are filled. The brand string and the core count are read
// only where a row of the processor's signature asks for them.
void Identify(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
