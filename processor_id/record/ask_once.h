// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>

#include <cpuid_library/processor.h>

namespace cpuidlib {

// Asks a processor each leaf and sub-leaf once however many readers ask for
// it, for as many answers as it keeps; later ones are asked each time. (No
// virtual functions of its own: a C program links the library without the
// C++ runtime's type information.)
class AskOnce {
 public:
  explicit AskOnce(Processor& processor) : processor_(processor) {}

  CpuidRegisters Cpuid(uint32_t leaf) { return CpuidSubleaf(leaf, 0); }
  // Leaf 2 answers its rounds one execution after the other: round n is the
  // (n + 1)th execution, and each reader must ask them in order.
  CpuidRegisters CpuidRound(uint32_t leaf, uint32_t round) {
    if (round == 0) return Cpuid(leaf);
    const uint32_t key = kRoundKey + round;
    for (size_t i = 0; i < count_; ++i) {
      if (kept_[i].leaf == leaf && kept_[i].subleaf == key) return kept_[i].registers;
    }
    return Keep(leaf, key, processor_.Cpuid(leaf));
  }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) {
    for (size_t i = 0; i < count_; ++i) {
      if (kept_[i].leaf == leaf && kept_[i].subleaf == subleaf) return kept_[i].registers;
    }
    return Keep(leaf, subleaf,
                subleaf == 0 ? processor_.Cpuid(leaf) : processor_.CpuidSubleaf(leaf, subleaf));
  }

 private:
  static constexpr size_t kKept = 48;
  // No leaf with rounds has sub-leaves: their keys stand apart from these.
  static constexpr uint32_t kRoundKey = 0x80000000;
  CpuidRegisters Keep(uint32_t leaf, uint32_t subleaf, const CpuidRegisters& registers) {
    if (count_ < kKept) kept_[count_++] = {leaf, subleaf, registers};
    return registers;
  }
  struct Kept {
    uint32_t leaf, subleaf;
    CpuidRegisters registers;
  };
  Processor& processor_;
  Kept kept_[kKept];
  size_t count_ = 0;
};

}  // namespace cpuidlib
