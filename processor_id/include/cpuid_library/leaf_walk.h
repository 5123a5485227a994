// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/machine.h>
#include <cpuid_library/processor.h>
#include <cpuid_library/processor_id_export.h>

// Every answer a processor gives, for recording it as a dump.
namespace cpuidlib {

using LeafVisitor = void (*)(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers,
                             void* context);

// Calls visit for every leaf of the processor's ranges and each sub-leaf by
// the leaf's own rule, in order: 4 and 0x8000001D until a null cache type;
// 7, 0x14, 0x17, 0x18, 0x1D, 0x1E, 0x20 and 0x24 up to the highest sub-leaf
// that sub-leaf 0 gives; 0xB and 0x1F until a null level type; 0xD's 0 and
// 1 and each state component that 0xD.0 EDX:EAX or 0xD.1 EDX:ECX supports;
// 0xF, 0x10 and 0x23 by sub-leaf 0's bitmap (EDX, EBX, EAX), 0x80000020 by
// EBX;
// 0x12's 0 and 1 and then until EAX[3:0] is 0; 0x1B until EAX[11:0] is 0;
// 0x80000026 until ECX[15:8] is 0; the hypervisor's bases as
// HypervisorPresent reads them, and each answering base's leaves;
// 0xC0000000 on, on Centaur and Zhaoxin; and 0x80860000 on, on Transmeta. Each loop stops at 64
// sub-leaves, and a range at 256 leaves, whatever a processor answers.
CPUIDLIB_PROCESSOR_ID_API void WalkLeaves(Processor& processor, LeafVisitor visit, void* context);

using ProcessorVisitor = void (*)(size_t index, uint32_t cpu, bool readable, void* context);

// Calls visit on each logical processor of the machine in turn, running on
// it where the process may (readable), then gives the calling thread back
// exactly the affinity it had, as FillMachine does; count is how many.
CPUIDLIB_PROCESSOR_ID_API MachineResult OnEachProcessor(ProcessorVisitor visit, void* context,
                                                        size_t* count);

}  // namespace cpuidlib
