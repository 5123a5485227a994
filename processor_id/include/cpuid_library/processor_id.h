// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/processor_id_export.h>
#include <cpuid_library/processor.h>
#include <cpuid_library/processor_features.h>
#include <cpuid_library/version.h>

// The routines keep no state and write only into what their caller passes.
// On the hardware any number of threads may call any of them at once: each
// thread has its own flags register. Given a processor object, they are as
// safe side by side as its member functions are; IsCpuidSupported writes the
// flags, so an object shared by threads must keep flags for each thread, as
// a recorded processor does.
namespace cpuidlib {

// Returns 1 when the ID flag of EFLAGS can be toggled, the sign that CPUID
// exists, else 0. Call it before the other routines: they execute CPUID
// without testing for it.
CPUIDLIB_PROCESSOR_ID_API int32_t IsCpuidSupported();
CPUIDLIB_PROCESSOR_ID_API int32_t IsCpuidSupported(Processor& processor);

// Writes exactly 16 bytes: the twelve-byte vendor text and a zero word.
// Returns buffer.
CPUIDLIB_PROCESSOR_ID_API char* GetProcessorVendor(char* buffer);
CPUIDLIB_PROCESSOR_ID_API char* GetProcessorVendor(Processor& processor, char* buffer);

// Writes the 48-byte brand string and a zero word (52 bytes), or, where the
// processor has no brand string, a fallback name chosen by the highest basic
// leaf. The buffer must hold at least 52 bytes.
CPUIDLIB_PROCESSOR_ID_API void GetProcessorBrand(char* buffer);
CPUIDLIB_PROCESSOR_ID_API void GetProcessorBrand(Processor& processor, char* buffer);

CPUIDLIB_PROCESSOR_ID_API void GetProcessorFeatures(ProcessorFeatures* record);
CPUIDLIB_PROCESSOR_ID_API void GetProcessorFeatures(Processor& processor,
                                                    ProcessorFeatures* record);

}  // namespace cpuidlib
