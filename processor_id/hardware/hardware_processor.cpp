// SPDX-License-Identifier: MIT
#include <stdint.h>

#include <cpuid_library/processor.h>

#include "hardware/leaf_buffer.h"

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#define CPUIDLIB_X86_INTRINSICS 1
#elif defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#define CPUIDLIB_X86_ASSEMBLY 1
#elif defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#error \
    "x86 processor, but a compiler with neither GNU inline assembly (__GNUC__) nor MSVC intrinsics (_MSC_VER): no way to execute CPUID"
#elif defined(__aarch64__) || defined(__arm__) || defined(_M_ARM) || defined(_M_ARM64) || \
    defined(__powerpc__) || defined(__riscv) || defined(__mips__) || defined(__s390__) || \
    defined(__loongarch__) || defined(__sparc__)
#define CPUIDLIB_NO_CPUID 1
#else
#error \
    "Unknown processor: not x86 (__i386__, __x86_64__, _M_IX86, _M_X64) and not one known to have no CPUID instruction"
#endif

#if defined(__ELF__) && defined(__GXX_RTTI)
// The hardware processor's type information and its interface's refer to the
// C++ runtime's descriptions of classes. Referred to weakly, a C program
// links the library without that runtime (nothing there asks for the type),
// while a C++ program gets whole type information, as UBSan's vptr check
// expects of every object it is given.
__asm__(
    ".weak _ZTVN10__cxxabiv117__class_type_infoE\n\t"
    ".weak _ZTVN10__cxxabiv120__si_class_type_infoE");
#endif

namespace cpuidlib {

namespace {

#if defined(CPUIDLIB_X86_INTRINSICS)

class HardwareX86 final : public Processor {
 public:
  uint32_t ReadFlags() override { return static_cast<uint32_t>(__readeflags()); }
  void WriteFlags(uint32_t flags) override { __writeeflags(flags); }

  CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }

  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    int r[4];
    __cpuidex(r, static_cast<int>(leaf), static_cast<int>(subleaf));
    return CpuidRegisters{static_cast<uint32_t>(r[0]), static_cast<uint32_t>(r[1]),
                          static_cast<uint32_t>(r[2]), static_cast<uint32_t>(r[3])};
  }

  bool ReadXcr0(uint64_t* xcr0) override { return ReadXcr0After(CpuidSubleaf(1, 0).ecx, xcr0); }

  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    *xcr0 = ExecuteXgetbv();
    return true;
  }

 private:
  // clang's _xgetbv, in its MSVC mode too, needs the xsave target on the
  // function that calls it; the instruction's bytes need nothing.
  static uint64_t ExecuteXgetbv() {
#if defined(__clang__)
    uint32_t low, high;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0u));
    return (uint64_t{high} << 32) | low;
#else
    return _xgetbv(0);
#endif
  }
};

#elif defined(CPUIDLIB_X86_ASSEMBLY)

// On x86-64 outside Windows the 128 bytes below the stack pointer may hold
// the compiler's own data (the red zone), which a push would overwrite; lea
// steps over them without touching the flags being read.
#if defined(__x86_64__) && !defined(_WIN64)
#define CPUIDLIB_SKIP_RED_ZONE "lea -128(%%rsp), %%rsp\n\t"
#define CPUIDLIB_RESTORE_RED_ZONE "\n\tlea 128(%%rsp), %%rsp"
#else
#define CPUIDLIB_SKIP_RED_ZONE ""
#define CPUIDLIB_RESTORE_RED_ZONE ""
#endif

class HardwareX86 final : public Processor {
 public:
  // pushf/popf move the whole register, as wide as a pointer; on x86-64
  // everything above bit 21 is reserved and reads as zero.
  uint32_t ReadFlags() override {
    uintptr_t flags;
    __asm__ volatile(CPUIDLIB_SKIP_RED_ZONE "pushf\n\tpop %0" CPUIDLIB_RESTORE_RED_ZONE
                     : "=r"(flags)
                     :
                     : "memory");
    return static_cast<uint32_t>(flags);
  }

  void WriteFlags(uint32_t flags) override {
    uintptr_t value = flags;
    __asm__ volatile(CPUIDLIB_SKIP_RED_ZONE "push %0\n\tpopf" CPUIDLIB_RESTORE_RED_ZONE
                     :
                     : "r"(value)
                     : "memory", "cc");
  }

  CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }

  // EBX is the GOT pointer in 32-bit position-independent code and may not
  // be named as an output there, so it is swapped through another register.
  // One copy serves every caller: the Windows program has a size limit.
  __attribute__((noinline)) CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    CpuidRegisters r;
#if defined(__i386__)
    __asm__ volatile("xchgl %%ebx, %1\n\tcpuid\n\txchgl %%ebx, %1"
                     : "=a"(r.eax), "=&r"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                     : "0"(leaf), "2"(subleaf));
#else
    uint64_t rbx;
    __asm__ volatile("xchgq %%rbx, %q1\n\tcpuid\n\txchgq %%rbx, %q1"
                     : "=a"(r.eax), "=&r"(rbx), "=c"(r.ecx), "=d"(r.edx)
                     : "0"(leaf), "2"(subleaf));
    r.ebx = static_cast<uint32_t>(rbx);
#endif
    return r;
  }

  // GCC's and clang's _xgetbv need the xsave target on the function that
  // calls it; the instruction's bytes need nothing, also from assemblers
  // that do not know its name.
  bool ReadXcr0(uint64_t* xcr0) override { return ReadXcr0After(CpuidSubleaf(1, 0).ecx, xcr0); }

  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    uint32_t low, high;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0u));
    *xcr0 = (uint64_t{high} << 32) | low;
    return true;
  }
};

#else

// A processor without CPUID has no ID flag to toggle, so IsCpuidSupported
// answers 0 and nothing else is asked.
class HardwareX86 final : public Processor {
 public:
  uint32_t ReadFlags() override { return 0; }
  void WriteFlags(uint32_t) override {}
  CpuidRegisters Cpuid(uint32_t) override { return CpuidRegisters{0, 0, 0, 0}; }
  bool ReadXcr0(uint64_t* xcr0) override {
    *xcr0 = 0;
    return true;
  }
};

#endif

}  // namespace

Processor& HardwareProcessor() {
  static HardwareX86 processor;
  return processor;
}

// The machine's buffered snapshots take processors of their own, here where
// the C++ runtime's type information is referred to weakly.
namespace {

// The hardware, with each leaf it is asked written into a buffer.
class RecordingLeaves final : public Processor {
 public:
  RecordingLeaves(Processor& hardware, LeafBuffer* buffer) : hardware_(hardware), buffer_(buffer) {
    buffer_->count = 0;
    buffer_->xcr0Read = 0;
  }
  uint32_t ReadFlags() override { return hardware_.ReadFlags(); }
  void WriteFlags(uint32_t flags) override { hardware_.WriteFlags(flags); }
  CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    const CpuidRegisters r = hardware_.CpuidSubleaf(leaf, subleaf);
    if (buffer_->count < LeafBuffer::kCapacity)
      buffer_->answers[buffer_->count] = {leaf, subleaf, r};
    ++buffer_->count;
    return r;
  }
  bool ReadXcr0(uint64_t* xcr0) override { return ReadXcr0After(CpuidSubleaf(1, 0).ecx, xcr0); }
  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    buffer_->xcr0Read = 1;
    const bool known = hardware_.ReadXcr0Enabled(xcr0);
    buffer_->xcr0 = *xcr0;
    return known;
  }

 private:
  Processor& hardware_;
  LeafBuffer* buffer_;
};

// Answers from a buffer, in its order; a question it does not hold in its
// place (a processor whose answers lead elsewhere) is a miss.
class ReplayingLeaves final : public Processor {
 public:
  ReplayingLeaves(Processor& hardware, const LeafBuffer& buffer)
      : hardware_(hardware), buffer_(buffer) {}
  uint32_t ReadFlags() override { return hardware_.ReadFlags(); }
  void WriteFlags(uint32_t flags) override { hardware_.WriteFlags(flags); }
  CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    if (next_ < buffer_.count && buffer_.answers[next_].leaf == leaf &&
        buffer_.answers[next_].subleaf == subleaf) {
      return buffer_.answers[next_++].registers;
    }
    missed_ = true;
    return CpuidRegisters{0, 0, 0, 0};
  }
  bool ReadXcr0(uint64_t* xcr0) override { return ReadXcr0After(CpuidSubleaf(1, 0).ecx, xcr0); }
  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    if (buffer_.xcr0Read == 0) missed_ = true;
    *xcr0 = buffer_.xcr0;
    return true;
  }
  // Every answer used, and no question beyond them.
  bool Replayed() const { return !missed_ && next_ == buffer_.count; }

 private:
  Processor& hardware_;
  const LeafBuffer& buffer_;
  size_t next_ = 0;
  bool missed_ = false;
};

}  // namespace

void FillRecordingLeaves(Processor& hardware, LeafBuffer* asked, Snapshot* snapshot) {
  RecordingLeaves recording(hardware, asked);
  FillSnapshot(recording, snapshot);
}

bool FillFromLeaves(Processor& flags, const LeafBuffer& answered, Snapshot* snapshot) {
  ReplayingLeaves replaying(flags, answered);
  FillSnapshot(replaying, snapshot);
  return replaying.Replayed();
}

}  // namespace cpuidlib
