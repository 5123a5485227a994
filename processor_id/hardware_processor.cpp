#include "processor.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)

class X86Processor final : public Processor {
 public:
  // pushf/popf move the whole register; on x86-64 it is 64 bits wide, but
  // everything above bit 21 is reserved and reads as zero.
  uint32_t ReadFlags() override {
    unsigned long flags;
    __asm__ volatile("pushf\n\tpop %0" : "=r"(flags) : : "memory");
    return static_cast<uint32_t>(flags);
  }

  void WriteFlags(uint32_t flags) override {
    unsigned long value = flags;
    __asm__ volatile("push %0\n\tpopf" : : "r"(value) : "memory", "cc");
  }

  // EBX is the GOT pointer in 32-bit position-independent code and may not
  // be named as an output there, so it is swapped through another register.
  CpuidRegisters Cpuid(uint32_t leaf) override {
    CpuidRegisters r;
#if defined(__i386__)
    __asm__ volatile("xchgl %%ebx, %1\n\tcpuid\n\txchgl %%ebx, %1"
                     : "=a"(r.eax), "=&r"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                     : "0"(leaf), "2"(0u));
#else
    unsigned long rbx;
    __asm__ volatile("xchgq %%rbx, %q1\n\tcpuid\n\txchgq %%rbx, %q1"
                     : "=a"(r.eax), "=&r"(rbx), "=c"(r.ecx), "=d"(r.edx)
                     : "0"(leaf), "2"(0u));
    r.ebx = static_cast<uint32_t>(rbx);
#endif
    return r;
  }
};

#else

// Without CPUID there is no ID flag to toggle, so IsCpuidSupported answers 0
// and nothing else is asked.
class NoCpuidProcessor final : public Processor {
 public:
  uint32_t ReadFlags() override { return 0; }
  void WriteFlags(uint32_t) override {}
  CpuidRegisters Cpuid(uint32_t) override { return CpuidRegisters{0, 0, 0, 0}; }
};

using X86Processor = NoCpuidProcessor;

#endif

}  // namespace

Processor& HardwareProcessor() {
  static X86Processor processor;
  return processor;
}
