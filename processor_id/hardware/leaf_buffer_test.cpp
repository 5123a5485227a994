// SPDX-License-Identifier: MIT
#include "leaf_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fake_processor.h"

namespace cpuidlib {

namespace {

// An Intel processor with leaf 4 caches, XSAVE enabled by the OS.
FakeProcessor WithCaches(int caches) {
  FakeProcessor processor;
  processor.leaves[0] = {0xD, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[1] = {0x000906EA, 0, (1u << 26) | (1u << 27), 0};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  for (int i = 0; i < caches; ++i) {
    processor.subleaves[{4, static_cast<uint32_t>(i)}] = {0x1C004121u + 0x20u * i, 0x01C0003F, 0x3F,
                                                          0};
  }
  processor.xcr0Known = true;
  processor.xcr0 = 0x7;
  return processor;
}

Snapshot Direct(FakeProcessor processor) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  return snapshot;
}

// A processor answers the leaves the first one asked, and its snapshot
// decoded from those answers elsewhere is the one taken on it; where its
// answers lead to other leaves (one cache more), the replay says so.
TEST(LeafBuffer, ADecodedBufferIsTheSnapshotTakenOnItsProcessor) {
  FakeProcessor first = WithCaches(2);
  LeafBuffer asked;
  Snapshot firstSnapshot;
  FillRecordingLeaves(first, &asked, &firstSnapshot);
  ASSERT_LE(asked.count, LeafBuffer::kCapacity);
  EXPECT_EQ(asked.xcr0Read, 1u);

  for (int caches : {2, 3}) {
    FakeProcessor other = WithCaches(caches);
    other.leaves[1].ebx = 0x05000000;  // another APIC id
    LeafBuffer answered;
    ExecuteLeaves(other, asked, &answered);
    FakeProcessor flagsOnly;
    Snapshot decoded;
    const bool replayed = FillFromLeaves(flagsOnly, answered, &decoded);
    EXPECT_TRUE(flagsOnly.asked.empty()) << "the replay executed CPUID";
    if (caches == 2) {
      EXPECT_TRUE(replayed);
      const Snapshot direct = Direct(other);
      EXPECT_EQ(std::memcmp(&decoded, &direct, sizeof decoded), 0);
    } else {
      EXPECT_FALSE(replayed) << "a third cache asks leaf 4 further";
    }
  }
}

}  // namespace

}  // namespace cpuidlib
