// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "record/ask_once.h"

namespace cpuidlib {

// Bits of cpuidlib_leaf_facts.present.
inline constexpr uint32_t kSgxPresent = 1u << 0;
inline constexpr uint32_t kTdxGuest = 1u << 1;
inline constexpr uint32_t kRdtPresent = 1u << 2;
inline constexpr uint32_t kProcessorTracePresent = 1u << 3;

// Frequencies, TLBs, SGX, a TDX guest, RDT and Processor Trace into the
// snapshot, whose vendor, signature, features and hypervisor are read.
void ReadLeafFacts(AskOnce& processor, cpuidlib_snapshot* snapshot);

}  // namespace cpuidlib
