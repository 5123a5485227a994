// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include <cpuid_library/dump_line.h>
#include <cpuid_library/machine.h>
#include <cpuid_library/processor.h>
#include <cpuid_library/recorded_machine.h>
#include <cpuid_library/recorded_processor.h>
#include <cpuid_library/replay_export.h>

namespace cpuidlib {

// Records every answer the processor gives, leaf by leaf as WalkLeaves asks
// them, and its XCR0 where it has one (0 where leaf 1 says XSAVE is not
// enabled). False where some leaf was dropped,
// the processor keeping RecordedProcessor::kMaxLeaves already.
CPUIDLIB_REPLAY_API bool RecordProcessor(Processor& processor, RecordedProcessor* recorded);

// Records each logical processor of this machine in turn, running on it as
// OnEachProcessor does; one the process may not run on stays without
// leaves. machine is emptied first. kFailed where the affinity could not be
// read or set, or more than RecordedMachine::kMaxProcessors processors are
// there.
CPUIDLIB_REPLAY_API MachineResult RecordThisMachine(RecordedMachine* machine);

// Writes the machine as a dump in cpuid -r's format, which the dump readers
// read back as the same machine and cpuid -f decodes: a "CPU N:" section
// for each processor in order (empty for one without leaves), its leaves in
// order of leaf and sub-leaf as
//    0x00000001 0x00: eax=0x00a20f10 ebx=0x00020800 ecx=0x7ef8320b edx=0x178bfbff
// then, after the last, where a processor records XCR0 (the first that
// does), the line
// for leaf kXcr0DumpLeaf with XCR0's low half in EAX and its high half in
// EDX, as XGETBV gives them:
//    0x58435230 0x00: eax=0x000000e7 ebx=0x00000000 ecx=0x00000000 edx=0x00000000
// Whether the stream took it all is the stream's state.
CPUIDLIB_REPLAY_API void WriteDump(const RecordedMachine& machine, std::ostream& out);

// The same for one logical processor, as the one section "CPU cpu:" and its
// XCR0.
CPUIDLIB_REPLAY_API void WriteDump(const RecordedProcessor& processor, size_t cpu,
                                   std::ostream& out);

// The same dumps appended to a string. A program that writes them so, and
// no stream, links none of the C++ runtime's streams and locales, whose
// set-up would otherwise run at each start.
CPUIDLIB_REPLAY_API void WriteDump(const RecordedMachine& machine, std::string* out);
CPUIDLIB_REPLAY_API void WriteDump(const RecordedProcessor& processor, size_t cpu,
                                   std::string* out);

}  // namespace cpuidlib
