// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>

#include <cpuid_library/processor.h>

namespace cpuidlib {

// A processor for tests: answers CPUID from a table and lets only the flag
// bits in toggleable change, as a processor without CPUID keeps its ID flag.
class FakeProcessor final : public Processor {
 public:
  explicit FakeProcessor(uint32_t toggleable = 0x00200000) : toggleable_(toggleable) {}

  uint32_t ReadFlags() override { return flags_; }
  void WriteFlags(uint32_t flags) override {
    flags_ = (flags_ & ~toggleable_) | (flags & toggleable_);
  }
  CpuidRegisters Cpuid(uint32_t leaf) override {
    ++cpuidCalls;
    const auto found = leaves.find(leaf);
    return found == leaves.end() ? CpuidRegisters{0, 0, 0, 0} : found->second;
  }

  std::map<uint32_t, CpuidRegisters> leaves;
  int cpuidCalls = 0;

 private:
  uint32_t toggleable_;
  uint32_t flags_ = 0x00000202;
};

}  // namespace cpuidlib
