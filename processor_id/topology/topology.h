// SPDX-License-Identifier: MIT
#pragma once

#include "record/ask_once.h"
#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

// The logical processor's APIC id, the levels of its topology and its core
// type into the snapshot, whose vendor, features and range leaves are read.
void ReadTopology(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
