// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/processor_id_export.h>

namespace cpuidlib {

struct CpuidRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// Everything the library asks of a processor: its flags register, the CPUID
// instruction and the OS-enabled state components (XCR0). The hardware is
// one implementation; a recorded dump or a test double is another.
class Processor {
 public:
  virtual uint32_t ReadFlags() = 0;
  virtual void WriteFlags(uint32_t flags) = 0;
  // CPUID with ECX 0.
  virtual CpuidRegisters Cpuid(uint32_t leaf) = 0;

  // CPUID with the sub-leaf in ECX. A processor that only answers Cpuid
  // gives that for sub-leaf 0 and zeros for the others.
  virtual CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) {
    return subleaf == 0 ? Cpuid(leaf) : CpuidRegisters{0, 0, 0, 0};
  }

  // XCR0, the state components the OS has enabled for XSAVE. False where it
  // is unknown (a dump that does not record it). Where the processor has no
  // XSAVE, or the OS has not enabled it (leaf 1 ECX bits 26 and 27), nothing
  // is enabled and the answer is 0.
  virtual bool ReadXcr0(uint64_t* xcr0) {
    (void)xcr0;
    return false;
  }

  // ReadXcr0 where the caller has already seen leaf 1 report that the OS
  // enabled XSAVE: the hardware executes XGETBV without asking leaf 1 again.
  virtual bool ReadXcr0Enabled(uint64_t* xcr0) { return ReadXcr0(xcr0); }

  // ReadXcr0, with leaf 1's ECX that the caller has read as its guard: the
  // processor has XSAVE (bit 26) and the OS enabled it (bit 27, CR4.OSXSAVE);
  // otherwise XGETBV raises #UD and nothing is enabled.
  bool ReadXcr0After(uint32_t leaf1Ecx, uint64_t* xcr0) {
    constexpr uint32_t kXsaveAndOsxsave = (1u << 26) | (1u << 27);
    *xcr0 = 0;
    return (leaf1Ecx & kXsaveAndOsxsave) != kXsaveAndOsxsave || ReadXcr0Enabled(xcr0);
  }

 protected:
  ~Processor() = default;
};

// The processor this program runs on. It holds no state, so any number of
// threads may use it at once.
CPUIDLIB_PROCESSOR_ID_API Processor& HardwareProcessor();

}  // namespace cpuidlib
