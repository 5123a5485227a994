// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <cpuid_library/processor_id.h>

// The hardware, with every leaf it is asked and every XCR0 read counted.
class CountingProcessor final : public cpuidlib::Processor {
 public:
  uint32_t ReadFlags() override { return hardware_.ReadFlags(); }
  void WriteFlags(uint32_t flags) override { hardware_.WriteFlags(flags); }
  cpuidlib::CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
  cpuidlib::CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
    asked.emplace_back(leaf, subleaf);
    return hardware_.CpuidSubleaf(leaf, subleaf);
  }
  bool ReadXcr0(uint64_t* xcr0) override {
    ++xcr0Reads;
    return hardware_.ReadXcr0(xcr0);
  }
  bool ReadXcr0Enabled(uint64_t* xcr0) override {
    ++xcr0Reads;
    return hardware_.ReadXcr0Enabled(xcr0);
  }

  std::vector<std::pair<uint32_t, uint32_t>> asked;
  int xcr0Reads = 0;

 private:
  cpuidlib::Processor& hardware_ = cpuidlib::HardwareProcessor();
};
