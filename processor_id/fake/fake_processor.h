// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cpuid_library/machine.h>
#include <cpuid_library/processor.h>

namespace cpuidlib {

// A processor for tests: answers CPUID from a table and lets only the flag
// bits in toggleable change, as a processor without CPUID keeps its ID flag.
// A leaf it was not given reads as zeros, as AMD's processors answer leaves
// beyond their range. Every CPUID it is asked is logged.
class FakeProcessor final : public Processor {
 public:
  explicit FakeProcessor(uint32_t toggleable = 0x00200000) : toggleable_(toggleable) {}

  uint32_t ReadFlags() override { return flags_; }
  void WriteFlags(uint32_t flags) override {
    flags_ = (flags_ & ~toggleable_) | (flags & toggleable_);
  }
  CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    ++cpuidCalls;
    asked.emplace_back(leaf, subleaf);
    if (subleaf == 0) {
      const auto found = leaves.find(leaf);
      if (found != leaves.end()) return found->second;
    }
    const auto found = subleaves.find({leaf, subleaf});
    return found == subleaves.end() ? CpuidRegisters{0, 0, 0, 0} : found->second;
  }
  // As the hardware does, XCR0 is guarded by leaf 1, which it asks (and
  // logs) unless the caller has read it.
  bool ReadXcr0(uint64_t* value) override { return ReadXcr0After(CpuidSubleaf(1, 0).ecx, value); }
  bool ReadXcr0Enabled(uint64_t* value) override {
    *value = xcr0;
    return xcr0Known;
  }

  std::map<uint32_t, CpuidRegisters> leaves;  // sub-leaf 0
  std::map<std::pair<uint32_t, uint32_t>, CpuidRegisters> subleaves;
  uint64_t xcr0 = 0;
  bool xcr0Known = false;
  int cpuidCalls = 0;
  std::vector<std::pair<uint32_t, uint32_t>> asked;

 private:
  uint32_t toggleable_;
  uint32_t flags_ = 0x00000202;
};

// Each fake one logical processor of a machine, in their order, as
// FillMachine numbers them.
std::vector<LogicalProcessor> MachineOf(std::vector<FakeProcessor>& fakes);

// The four bytes of a text as a register holds them, the first lowest.
uint32_t Word(const char* text);

// A processor's brand string of up to 48 bytes in leaves 0x80000002 to 4,
// zero bytes inside it included.
void SetBrand(FakeProcessor* processor, std::string brand);
template <size_t N>
void SetBrand(FakeProcessor* processor, const char (&brand)[N]) {
  SetBrand(processor, std::string(brand, N - 1));
}

}  // namespace cpuidlib
