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

// value / divisor by long division: a 32-bit program built without the C
// runtime has no helper for a 64-bit division.
inline uint64_t Divide(uint64_t value, uint32_t divisor) {
  uint64_t quotient = 0, remainder = 0;
  for (int bit = 63; bit >= 0; --bit) {
    remainder = remainder << 1 | ((value >> bit) & 1);
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= uint64_t{1} << bit;
    }
  }
  return quotient;
}

}  // namespace cpuidlib
