// SPDX-License-Identifier: MIT
#pragma once

#include <cpuid_library/snapshot_record.h>

#include "snapshot/ask_once.h"

namespace cpuidlib {

// Which row of the identity table the processor is, and its compiler
// target, into the snapshot, whose features, usable state, levels, caches
// and core type are filled. The brand string is read only where a row that
// would match asks for it.
void Identify(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
