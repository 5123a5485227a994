// SPDX-License-Identifier: MIT
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cpuid_library/snapshot_record.h>

namespace cpuidlib {

struct LeafId {
  uint32_t leaf;
  uint32_t subleaf;
};

// The leaves a snapshot keeps raw, in the order of cpuidlib_snapshot's
// leaves: the range leaves and every leaf the feature table reads.
inline constexpr LeafId kSnapshotLeaves[] = {
    {0x00000000, 0}, {0x00000001, 0}, {0x00000006, 0}, {0x00000007, 0}, {0x00000007, 1},
    {0x00000007, 2}, {0x0000000D, 1}, {0x80000000, 0}, {0x80000001, 0}, {0x80000007, 0},
    {0x80000008, 0}, {0x8000001F, 0}, {0x80000021, 0}, {0xC0000000, 0}, {0xC0000001, 0},
};
static_assert(sizeof kSnapshotLeaves / sizeof kSnapshotLeaves[0] == CPUIDLIB_SNAPSHOT_LEAVES,
              "the record keeps every leaf of the list");
static_assert(CPUIDLIB_SNAPSHOT_LEAVES <= sizeof(cpuidlib_snapshot::leaf_kept) * 8,
              "leaf_kept has a bit for every kept leaf");

inline constexpr size_t kNoSnapshotLeaf = CPUIDLIB_SNAPSHOT_LEAVES;

constexpr size_t SnapshotLeafIndex(uint32_t leaf, uint32_t subleaf) {
  for (size_t i = 0; i < CPUIDLIB_SNAPSHOT_LEAVES; ++i) {
    if (kSnapshotLeaves[i].leaf == leaf && kSnapshotLeaves[i].subleaf == subleaf) return i;
  }
  return kNoSnapshotLeaf;
}

}  // namespace cpuidlib
