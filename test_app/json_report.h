// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include <cpuid_library/snapshot.h>

#include "machine_view.h"
#include "processor_report.h"

// Writes the report and the snapshot of the same processor as one JSON
// object and a line end:
// {"cpuid": true, "vendor": ..., "name": ..., "features": {"sse4.2": true, ...},
//  "signature": {...}, "hypervisor": ..., "x86_64_level": ..., "x86_64_level_usable": ...,
//  "flags": [...], "usable": [...], "caches": [...], "topology": {...},
//  "address_sizes": {...}, "frequencies": ..., "tlbs": ..., "sgx": ..., "sev": ...,
//  "tdx": ..., "rdt": ..., "pt": ..., "core_types": [...]},
// or {"cpuid": false} without CPUID. The snapshot is the machine's tested
// processor's.
void WriteJsonReport(FILE* output, const ProcessorReport& report, const MachineView& machine);
