// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include <cpuid_library/leaves.h>

// The remaining leaves' keys of the JSON report, each null where the
// processor has none and each member null where its leaf does not say:
// "address_sizes", "frequencies", "tlbs", "sgx", "sev", "tdx", "rdt", "pt",
// each after ", ".
void WriteLeafKeys(FILE* output, const cpuidlib::Snapshot& snapshot);

// A TLB's type as JSON names it: "data", "instruction", "unified", "load"
// or "store".
const char* TlbTypeName(uint32_t type);

// The value of "frequencies" and of "tlbs", also for each core type.
void WriteFrequencies(FILE* output, const cpuidlib::Snapshot& snapshot);
void WriteTlbs(FILE* output, const cpuidlib::Snapshot& snapshot);
