// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "processor_report.h"

// Writes the report as one JSON object and a line end:
// {"cpuid": true, "vendor": ..., "name": ..., "features": {"sse4.2": true, ...}},
// or {"cpuid": false} without CPUID.
void WriteJsonReport(FILE* output, const ProcessorReport& report);
