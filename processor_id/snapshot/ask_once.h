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
  // Executed each time: leaf 2 answers its rounds one execution after the
  // other.
  CpuidRegisters CpuidAgain(uint32_t leaf) { return processor_.Cpuid(leaf); }
  CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) {
    for (size_t i = 0; i < count_; ++i) {
      if (kept_[i].leaf == leaf && kept_[i].subleaf == subleaf) return kept_[i].registers;
    }
    const CpuidRegisters registers =
        subleaf == 0 ? processor_.Cpuid(leaf) : processor_.CpuidSubleaf(leaf, subleaf);
    if (count_ < kKept) kept_[count_++] = {leaf, subleaf, registers};
    return registers;
  }

 private:
  static constexpr size_t kKept = 48;
  struct Kept {
    uint32_t leaf, subleaf;
    CpuidRegisters registers;
  };
  Processor& processor_;
  Kept kept_[kKept];
  size_t count_ = 0;
};

}  // namespace cpuidlib
