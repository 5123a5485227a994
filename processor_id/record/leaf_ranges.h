// SPDX-License-Identifier: MIT
#pragma once

#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

#include "record/snapshot_bits.h"
#include "record/snapshot_leaves.h"

namespace cpuidlib {

// The highest leaf of the range that leaf's base opens, from the kept base;
// 0 where the processor has no such range.
inline uint32_t HighestLeaf(const cpuidlib_snapshot& s, uint32_t base) {
  const size_t index = SnapshotLeafIndex(base, 0);
  return LeafKept(s, index) ? s.leaves[index].eax : 0;
}

inline bool HasLeaf(const cpuidlib_snapshot& s, uint32_t leaf) {
  const uint32_t highest = HighestLeaf(s, leaf & 0x80000000u);
  return highest != 0 && leaf <= highest;
}

inline bool IsVendor(const cpuidlib_snapshot& s, uint32_t vendors) {
  return (s.vendor & vendors) != 0;
}

inline bool Has(const cpuidlib_snapshot& s, cpuidlib_feature feature) {
  return TestBit(s.has, feature);
}

}  // namespace cpuidlib
