// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/export.h>

namespace cpuidlib {

struct CpuidRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// Everything the library asks of a processor: its flags register and the
// CPUID instruction. The hardware is one implementation; a recorded dump or a
// test double is another.
class Processor {
 public:
  virtual uint32_t ReadFlags() = 0;
  virtual void WriteFlags(uint32_t flags) = 0;
  virtual CpuidRegisters Cpuid(uint32_t leaf) = 0;

 protected:
  ~Processor() = default;
};

// The processor this program runs on. It holds no state, so any number of
// threads may use it at once.
CPUIDLIB_PROCESSOR_ID_API Processor& HardwareProcessor();

}  // namespace cpuidlib
