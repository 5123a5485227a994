// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "machine_view.h"
#include "processor_report.h"

// One page of what the tested processor and the machine are, laid out as
// lscpu's default page: "Key:" and the value from one column on, lscpu's
// names for the fields it also shows.
void WriteSummary(FILE* output, const ProcessorReport& report, const MachineView& machine);
