// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>

#include <cpuid_library/machine_record.h>

namespace cpuidlib {

// Numbers the readable processors' packages, dies, cores and threads from
// their snapshots' APIC ids and topology levels.
void NumberMachine(LogicalProcessor* processors, size_t count);

}  // namespace cpuidlib
