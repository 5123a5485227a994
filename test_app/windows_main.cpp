// SPDX-License-Identifier: MIT
#include "cpuid_dialog.h"

// The process starts here, without the C runtime's start-up: nothing reads
// the command line. The 32-bit loader gives no stack alignment beyond 4
// bytes; the 64-bit one aligns as any call does.
#ifdef _WIN64
extern "C" void ProgramEntry() { RunTestDialog(); }
#else
extern "C" __attribute__((force_align_arg_pointer)) void ProgramEntry() { RunTestDialog(); }
#endif
