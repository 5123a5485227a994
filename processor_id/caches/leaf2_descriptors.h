// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include "record/ask_once.h"
#include "record/bit_fields.h"

namespace cpuidlib {

// Far more than any processor asks for: they bound one that never ends.
inline constexpr uint32_t kMaxDescriptorRounds = 16;

// Leaf 2's descriptor bytes, each given to visit. AL counts the executions
// that give them all; a register with bit 31 set holds none, and AL itself
// is no descriptor.
template <class Visit>
void ForEachLeaf2Descriptor(AskOnce& processor, Visit visit) {
  CpuidRegisters r = processor.Cpuid(2);
  uint32_t rounds = Bits(r.eax, 0, 8);
  if (rounds == 0) rounds = 1;
  if (rounds > kMaxDescriptorRounds) rounds = kMaxDescriptorRounds;
  for (uint32_t round = 0; round < rounds; ++round) {
    if (round > 0) r = processor.CpuidRound(2, round);
    const uint32_t registers[4] = {r.eax, r.ebx, r.ecx, r.edx};
    for (int i = 0; i < 4; ++i) {
      if ((registers[i] >> 31) != 0) continue;
      for (int byte = i == 0 ? 1 : 0; byte < 4; ++byte) visit(Bits(registers[i], 8 * byte, 8));
    }
  }
}

}  // namespace cpuidlib
