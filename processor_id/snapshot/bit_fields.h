// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

namespace cpuidlib {

// count bits of value from bit low on.
inline uint32_t Bits(uint32_t value, int low, int count) {
  return (value >> low) & ((count >= 32 ? 0u : 1u << count) - 1u);
}

// The bits that hold the numbers below count: ceil(log2(count)).
inline uint32_t BitsFor(uint32_t count) {
  uint32_t bits = 0;
  while (bits < 31 && (1u << bits) < count) ++bits;
  return bits;
}

}  // namespace cpuidlib
