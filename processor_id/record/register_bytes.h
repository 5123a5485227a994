// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace cpuidlib {

// A register's four bytes as CPUID's texts hold them, the lowest first.
inline void StoreWord(char* destination, uint32_t value) {
  for (int i = 0; i < 4; ++i) destination[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Whether two texts of registers' bytes (vendor, hypervisor signature) are
// alike in their first size bytes; without the C library, which an MSVC
// program may link this without.
inline bool SameBytes(const char* a, const char* b, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace cpuidlib
