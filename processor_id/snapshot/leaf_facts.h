// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// Frequencies, TLBs, SGX, a TDX guest, RDT and Processor Trace into the
// snapshot, whose vendor, signature, features and hypervisor are read.
void ReadLeafFacts(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
