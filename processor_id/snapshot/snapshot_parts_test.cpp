// SPDX-License-Identifier: MIT
#include <cpuid_library/cpuidlib.h>
#include <cpuid_library/leaves.h>
#include <cpuid_library/snapshot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "fake_processor.h"
#include "exported_queries.h"

namespace cpuidlib {

namespace {

constexpr uint32_t Bit(int n) { return uint32_t{1} << n; }

// An Intel processor with SSE4.2 and AVX (leaf 1 ECX bits 20 and 28, the
// OS enabling their state), one leaf 4 cache and an x2APIC id in 0xB.
FakeProcessor Processor() {
  FakeProcessor processor;
  processor.leaves[0] = {0xD, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[1] = {0x000906EA, 0, Bit(20) | Bit(26) | Bit(27) | Bit(28), 0};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  processor.subleaves[{4, 0}] = {0x1C004121, 0x01C0003F, 0x3F, 0};  // L1d 32 KB, 8-way
  processor.subleaves[{0xB, 0}] = {1, 2, 0x100, 5};                 // SMT level, x2APIC id 5
  processor.xcr0Known = true;
  processor.xcr0 = 0x7;
  return processor;
}

using Leaves = std::vector<std::pair<uint32_t, uint32_t>>;

Leaves Sorted(Leaves leaves) {
  std::sort(leaves.begin(), leaves.end());
  return leaves;
}

// Each part executes the leaves that hold it (Intel's SDM, Vol. 2A, CPUID),
// each once, and nothing of the others.
TEST(SnapshotParts, EachPartAsksOnlyItsLeavesOnce) {
  const Leaves features = {{0, 0},          {1, 0},          {6, 0},
                           {7, 0},          {0xD, 1},        {0x80000000, 0},
                           {0x80000001, 0}, {0x80000007, 0}, {0x80000008, 0}};
  // Intel's L2 is also described in 0x80000006; 0xB's levels make leaf 4's
  // core count unneeded.
  const Leaves caches = {{0, 0},          {1, 0},          {4, 0},         {4, 1},
                         {0x80000000, 0}, {0x80000001, 0}, {0x80000006, 0}};
  const Leaves topology = {{0, 0}, {1, 0}, {0xB, 0}, {0xB, 1}, {0x80000000, 0}, {0x80000001, 0}};
  const struct {
    uint32_t parts;
    Leaves expected;
  } cases[] = {
      {CPUIDLIB_PART_FEATURES, features},
      {CPUIDLIB_PART_CACHES, caches},
      {CPUIDLIB_PART_TOPOLOGY, topology},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Processor();
    Snapshot snapshot;
    FillSnapshot(processor, &snapshot, c.parts);
    EXPECT_EQ(Sorted(processor.asked), c.expected) << "parts " << c.parts;
    EXPECT_TRUE(SnapshotHolds(snapshot, c.parts));
    EXPECT_FALSE(SnapshotHolds(snapshot, CPUIDLIB_PART_ALL));
  }
}

// A record answers what it holds as the whole snapshot does, and says so
// of what it does not hold, inline and through the exported functions.
TEST(SnapshotParts, AQueryOfAPartNotReadSaysSo) {
  FakeProcessor whole = Processor();
  Snapshot all;
  FillSnapshot(whole, &all);
  ASSERT_TRUE(SnapshotHolds(all, CPUIDLIB_PART_ALL));
  const Feature sse42 = CPUIDLIB_FEATURE_SSE4_2, avx2 = CPUIDLIB_FEATURE_AVX2;
  for (uint32_t parts = 1; parts <= CPUIDLIB_PART_ALL; ++parts) {
    FakeProcessor processor = Processor();
    Snapshot s;
    FillSnapshot(processor, &s, parts);
    // The remaining leaves bring the features with them.
    const bool leaves = (parts & CPUIDLIB_PART_LEAVES) != 0;
    const bool features = (parts & CPUIDLIB_PART_FEATURES) != 0 || leaves;
    const bool caches = (parts & CPUIDLIB_PART_CACHES) != 0;
    SCOPED_TRACE(parts);
    EXPECT_EQ(cpuidlib_has_feature(&s, sse42), features ? 1 : -1);
    EXPECT_EQ(cpuidlib_has_feature(&s, avx2), features ? 0 : -1);
    EXPECT_EQ(cpuidlib_can_use_feature(&s, CPUIDLIB_FEATURE_AVX), features ? 1 : -1);
    EXPECT_EQ(ExportedHasFeature(&s, sse42), cpuidlib_has_feature(&s, sse42));
    EXPECT_EQ(ExportedCanUseFeature(&s, CPUIDLIB_FEATURE_AVX),
              cpuidlib_can_use_feature(&s, CPUIDLIB_FEATURE_AVX));
    EXPECT_EQ(ExportedCppHasFeature(s, sse42), HasFeature(s, sse42));
    EXPECT_EQ(HasFeature(s, sse42), features);
    EXPECT_EQ(GetFeatureState(s, sse42),
              features ? CPUIDLIB_FEATURE_USABLE : CPUIDLIB_FEATURE_NOT_READ);
    EXPECT_EQ(X86_64Level(s), features ? X86_64Level(all) : -1);
    EXPECT_EQ(CacheCount(s), caches ? 1 : -1);
    EXPECT_EQ(TlbCount(s), leaves ? 0 : -1);
    AddressSizes sizes;
    EXPECT_EQ(GetAddressSizes(s, &sizes), leaves);
    EXPECT_EQ(cpuidlib_snapshot_holds(&s, parts), 1);
    EXPECT_EQ(s.apic_id, (parts & CPUIDLIB_PART_TOPOLOGY) != 0 ? 5u : 0u);
  }
}

}  // namespace

}  // namespace cpuidlib
