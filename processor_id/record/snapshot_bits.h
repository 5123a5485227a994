// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

inline bool IsFeature(cpuidlib_feature feature) {
  return static_cast<uint32_t>(feature) < CPUIDLIB_FEATURE_COUNT;
}

inline bool TestBit(const uint32_t* words, size_t index) {
  return ((words[index / 32] >> (index % 32)) & 1) != 0;
}

inline void SetBit(uint32_t* words, size_t index, bool value) {
  const uint32_t mask = uint32_t{1} << (index % 32);
  words[index / 32] = value ? (words[index / 32] | mask) : (words[index / 32] & ~mask);
}

inline bool LeafKept(const cpuidlib_snapshot& snapshot, size_t index) {
  return index < CPUIDLIB_SNAPSHOT_LEAVES && ((snapshot.leaf_kept >> index) & 1) != 0;
}

}  // namespace cpuidlib
