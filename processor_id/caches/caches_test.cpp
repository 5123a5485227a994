// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cpuid_library/snapshot.h>

#include "fake_processor.h"

namespace cpuidlib {
namespace {

FakeProcessor Intel(uint32_t highestBasic, uint32_t signature) {
  FakeProcessor processor;
  processor.leaves[0] = {highestBasic, Word("Genu"), Word("ntel"), Word("ineI")};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {0x80000008, 0, 0, 0};
  return processor;
}

constexpr uint32_t kData = CPUIDLIB_CACHE_DATA, kCode = CPUIDLIB_CACHE_INSTRUCTION,
                   kUnified = CPUIDLIB_CACHE_UNIFIED;

FakeProcessor Amd(uint32_t signature, bool topologyExtensions) {
  FakeProcessor processor;
  processor.leaves[0] = {1, Word("Auth"), Word("cAMD"), Word("enti")};
  processor.leaves[1] = {signature, 0, 0, 0};
  processor.leaves[0x80000000] = {0x8000001D, 0, 0, 0};
  processor.leaves[0x80000001] = {0, 0, topologyExtensions ? 1u << 22 : 0, 0};
  return processor;
}

constexpr uint32_t kAtLeast = CPUIDLIB_CACHE_WAYS_AT_LEAST, kNoWays = CPUIDLIB_CACHE_WAYS_UNKNOWN;

struct Expected {
  uint32_t level, type, size, ways, line, sets;
  uint32_t waysFlags = 0;
};

void ExpectCaches(Processor& processor, const std::vector<Expected>& expected,
                  const std::string& name) {
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  ASSERT_EQ(CacheCount(snapshot), static_cast<int>(expected.size())) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    Cache cache;
    ASSERT_TRUE(GetCache(snapshot, static_cast<int>(i), &cache));
    EXPECT_EQ(cache.level, expected[i].level) << name << " cache " << i;
    EXPECT_EQ(cache.type, expected[i].type) << name << " cache " << i;
    EXPECT_EQ(cache.size, expected[i].size) << name << " cache " << i;
    EXPECT_EQ(cache.ways, expected[i].ways) << name << " cache " << i;
    EXPECT_EQ(cache.line, expected[i].line) << name << " cache " << i;
    EXPECT_EQ(cache.sets, expected[i].sets) << name << " cache " << i;
    EXPECT_EQ(cache.source & (kAtLeast | kNoWays), expected[i].waysFlags) << name << " cache " << i;
  }
}

// Leaf 2's descriptors, each read as Intel's table gives it: 0x2C "1st-level
// data cache: 32 KBytes, 8-way set associative, 64 byte line size", 0x30
// its instruction twin, 0x7D "2nd-level cache: 2 MByte, 8-way ... 64byte",
// 0x49 "3rd-level cache: 4MB, 16-way ... 64-byte line size (Intel Xeon
// processor MP, Family 0FH, Model 06H); 2nd-level cache: 4 MByte, 16-way".
TEST(Caches, LeafTwoDescriptorsAsIntelsTableHasThem) {
  const struct {
    const char* name;
    uint32_t signature;
    std::vector<CpuidRegisters> rounds;
    std::vector<Expected> caches;
  } cases[] = {
      {"one round: AL is 1 and no descriptor",
       0x6F6,
       {{0x00302C01, 0, 0, 0x7D}},
       {{1, kData, 32768, 8, 64, 64},
        {1, kCode, 32768, 8, 64, 64},
        {2, kUnified, 2 << 20, 8, 64, 4096}}},
      {"a register with bit 31 set holds none",
       0x6F6,
       {{0x00002C01, 0x80000030, 0, 0}},
       {{1, kData, 32768, 8, 64, 64}}},
      {"0x49 is an L2 but on family 0xF model 6",
       0xF41,
       {{0x00004901, 0, 0, 0}},
       {{2, kUnified, 4 << 20, 16, 64, 4096}}},
      {"0x49 on family 0xF model 6 is an L3",
       0xF61,
       {{0x00004901, 0, 0, 0}},
       {{3, kUnified, 4 << 20, 16, 64, 4096}}},
      {"0x40, 0xF0 and null bytes describe no cache", 0x6F6, {{0x00F04001, 0, 0, 0}}, {}},
      // Earlier editions' sectored L2s, as cpuid -f decodes them: a Celeron
      // of family 0xF with 0x66 "L1 data cache: 8K, 4-way, 64 byte lines"
      // and 0x3B "L2 cache: 128K, 2-way, sectored, 64 byte lines".
      {"a Celeron's 0x3B",
       0xF29,
       {{0x665B5001, 0, 0, 0x003B7040}},
       {{1, kData, 8192, 4, 64, 32}, {2, kUnified, 128 << 10, 2, 64, 1024}}},
      {"0x39: 128K, 4-way", 0xF13, {{0x00003901, 0, 0, 0}}, {{2, kUnified, 128 << 10, 4, 64, 512}}},
      {"0x3A: 192K, 6-way", 0xF13, {{0x00003A01, 0, 0, 0}}, {{2, kUnified, 192 << 10, 6, 64, 512}}},
      {"0x3C: 256K, 4-way",
       0xF13,
       {{0x00003C01, 0, 0, 0}},
       {{2, kUnified, 256 << 10, 4, 64, 1024}}},
      {"0x3D: 384K, 6-way",
       0xF13,
       {{0x00003D01, 0, 0, 0}},
       {{2, kUnified, 384 << 10, 6, 64, 1024}}},
      {"0x3E: 512K, 4-way",
       0xF13,
       {{0x00003E01, 0, 0, 0}},
       {{2, kUnified, 512 << 10, 4, 64, 2048}}},
      {"0x81: 128K, 8-way, 32 byte lines",
       0x686,
       {{0x00008101, 0, 0, 0}},
       {{2, kUnified, 128 << 10, 8, 32, 512}}},
      {"AL 2: two rounds",
       0x673,
       {{0x00002C02, 0, 0, 0}, {0x00003002, 0, 0, 0}},
       {{1, kData, 32768, 8, 64, 64}, {1, kCode, 32768, 8, 64, 64}}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(2, c.signature);
    processor.leaves[2] = c.rounds[0];
    // A second round's answer: the fake gives sub-leaf 0 each time, so the
    // rounds are told apart by the order they are asked in.
    struct Rounds final : public Processor {
      FakeProcessor* inner;
      std::vector<CpuidRegisters> rounds;
      size_t next = 0;
      uint32_t ReadFlags() override { return inner->ReadFlags(); }
      void WriteFlags(uint32_t flags) override { inner->WriteFlags(flags); }
      CpuidRegisters Cpuid(uint32_t leaf) override { return CpuidSubleaf(leaf, 0); }
      CpuidRegisters CpuidSubleaf(uint32_t leaf, uint32_t subleaf) override {
        if (leaf == 2) return rounds[std::min(next++, rounds.size() - 1)];
        return inner->CpuidSubleaf(leaf, subleaf);
      }
    } rounds;
    rounds.inner = &processor;
    rounds.rounds = c.rounds;
    ExpectCaches(rounds, c.caches, c.name);
  }
}

// Leaf 4 is a better source than leaf 2 (then read for its TLBs alone) and
// than 0x80000006, and leaf 2 than 0x80000006; leaf 4's EAX[25:14] + 1 is
// kept as the sharing ids.
TEST(Caches, TheBetterSourceWins) {
  FakeProcessor processor = Intel(4, 0x906A4);
  processor.leaves[2] = {0x00002C01, 0, 0, 0x7D};
  processor.subleaves[{4, 0}] = {0x7C004121, 0x02C0003F, 0x3F, 0};    // L1d 48 KB, 12-way
  processor.subleaves[{4, 1}] = {0x7C004143, 0x0240003F, 0x7FF, 0};   // L2 1280 KB, 10-way
  processor.subleaves[{4, 2}] = {0x7C0FC163, 0x01C0003F, 0x3FFF, 2};  // L3 8 MB, 8-way, inclusive
  processor.leaves[0x80000006] = {0, 0, 0x01006040, 0};               // an L2 of 256 KB, 8-way
  ExpectCaches(processor,
               {{1, kData, 48 << 10, 12, 64, 64},
                {2, kUnified, 1280 << 10, 10, 64, 2048},
                {3, kUnified, 8 << 20, 8, 64, 16384}},
               "leaf 4");
  Snapshot snapshot;
  FillSnapshot(processor, &snapshot);
  EXPECT_EQ(snapshot.caches[2].sharing_ids, 64u);
  EXPECT_EQ(snapshot.caches[2].inclusive, 1);
  EXPECT_EQ(snapshot.caches[0].inclusive, 0);
  for (int c = 0; c < CacheCount(snapshot); ++c) {
    EXPECT_EQ(snapshot.caches[c].source, CPUIDLIB_CACHE_FROM_LEAF_4) << "cache " << c;
  }

  FakeProcessor older = Intel(2, 0x6F6);
  older.leaves[2] = {0x00302C01, 0, 0, 0x7D};        // L1d, L1i 32 KB, L2 2 MB 8-way
  older.leaves[0x80000006] = {0, 0, 0x01006040, 0};  // an L2 of 256 KB, 8-way
  ExpectCaches(older,
               {{1, kData, 32 << 10, 8, 64, 64},
                {1, kCode, 32 << 10, 8, 64, 64},
                {2, kUnified, 2 << 20, 8, 64, 4096}},
               "leaf 2");
}

// 0x80000006's associativity codes, by each vendor's table. AMD's APM
// (CPUID Fn8000_0006, "L2/L3 Cache and TLB Associativity Field Encoding"):
// 6h "8 to 15 ways", Bh "48 to 63 ways", 7h reserved, 9h "determined from
// Fn8000_001D", Fh fully associative; the L3 in EDX[31:18] in 512 KB units.
// Intel's SDM (CPUID 80000006H ECX[15:12]): 04H 4 ways, 06H 8 ways, 03H, 05H
// and 09H reserved, 07H "See CPUID leaf 04H, sub-leaf 2". 0x80000005's L1
// ways (AMD): FFh fully associative, 0 none.
TEST(Caches, ExtendedLeavesReadByEachVendorsTable) {
  const struct {
    const char* name;
    bool amd;
    uint32_t l1Data, l1Code, l2, l3;
    std::vector<Expected> caches;
  } cases[] = {
      {"AMD: a range is its least, and sets unsaid",
       true,
       0,
       0,
       0x02006140,
       0,
       {{2, kUnified, 512 << 10, 8, 64, 0, kAtLeast}}},
      {"AMD family 0x10: a 6 MB L3 of 48 or more ways",
       true,
       0,
       0,
       0x02006140,
       0x0030B140,
       {{2, kUnified, 512 << 10, 8, 64, 0, kAtLeast}, {3, kUnified, 6 << 20, 48, 64, 0, kAtLeast}}},
      {"AMD: code 9 without 0x8000001D is nothing", true, 0, 0, 0x02009140, 0x00309140, {}},
      {"AMD: a reserved code gives no ways",
       true,
       0,
       0,
       0x02007140,
       0,
       {{2, kUnified, 512 << 10, 0, 64, 0, kNoWays}}},
      {"AMD: 2 ways are 2", true, 0, 0, 0x02002140, 0, {{2, kUnified, 512 << 10, 2, 64, 4096}}},
      {"AMD: code 0xF and an L1 of way count 0xFF are fully associative; 0 is none",
       true,
       0x40FF0140,
       0x40000140,
       0x0040F140,
       0,
       {{1, kData, 64 << 10, 0, 64, 1}, {2, kUnified, 64 << 10, 0, 64, 1}}},
      {"Intel: 4 and 8 ways are exact",
       false,
       0,
       0,
       0x01006040,
       0,
       {{2, kUnified, 256 << 10, 8, 64, 512}}},
      {"Intel: code 4", false, 0, 0, 0x01004040, 0, {{2, kUnified, 256 << 10, 4, 64, 1024}}},
      {"Intel: reserved 3",
       false,
       0,
       0,
       0x01003040,
       0,
       {{2, kUnified, 256 << 10, 0, 64, 0, kNoWays}}},
      {"Intel: reserved 5",
       false,
       0,
       0,
       0x01005040,
       0,
       {{2, kUnified, 256 << 10, 0, 64, 0, kNoWays}}},
      {"Intel: reserved 9",
       false,
       0,
       0,
       0x01009040,
       0,
       {{2, kUnified, 256 << 10, 0, 64, 0, kNoWays}}},
      {"Intel: 7 is leaf 4's", false, 0, 0, 0x01007040, 0, {}},
      {"Intel: no L1 or L3 there", false, 0x40FF0140, 0x40FF0140, 0, 0x0030B140, {}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = c.amd ? Amd(0x100F42, false) : Intel(1, 0x206A7);
    processor.leaves[0x80000005] = {0, 0, c.l1Data, c.l1Code};
    processor.leaves[0x80000006] = {0, 0, c.l2, c.l3};
    ExpectCaches(processor, c.caches, c.name);
    Snapshot snapshot;
    FillSnapshot(processor, &snapshot);
    for (int i = 0; i < CacheCount(snapshot); ++i) {
      EXPECT_EQ(snapshot.caches[i].inclusive, -1) << c.name << ": 0x80000006 does not say";
    }
  }
}

// 0x8000001D answers only with the topology extensions (0x80000001 ECX bit
// 22); its ways are exact where 0x80000006 gives a range or code 9.
TEST(Caches, AmdsDeterministicLeafOnlyWithTopologyExtensions) {
  for (const bool extensions : {false, true}) {
    FakeProcessor processor = Amd(0x870F10, extensions);
    processor.leaves[0x80000006] = {0, 0, 0x02006140, 0x02009140};
    processor.subleaves[{0x8000001D, 0}] = {0x00004163, 0x03C0003F, 0x3FFF, 0};  // L3 16 MB
    std::vector<Expected> expected = {{2, kUnified, 512 << 10, 8, 64, 0, kAtLeast}};
    if (extensions) expected.push_back({3, kUnified, 16 << 20, 16, 64, 16384});
    ExpectCaches(processor, expected, extensions ? "with" : "without");
    bool asked = false;
    for (const auto& leaf : processor.asked) asked = asked || leaf.first == 0x8000001D;
    EXPECT_EQ(asked, extensions);
  }
}

// Leaf 4's size is ways x partitions x line x sets, each a field + 1
// (SDM); every field at its largest is 2^64 bytes in 2^32 sets, which the
// record's 32 bits do not hold: both unsaid. EAX bit 9, fully associative,
// is ways 0.
TEST(Caches, LeafFourFieldsAtTheirLimits) {
  const struct {
    const char* name;
    CpuidRegisters leaf4;
    Expected cache;
  } cases[] = {
      {"every field at its largest", {0x121, ~0u, ~0u, 0}, {1, kData, 0, 1024, 4096, 0}},
      {"2^32 - 1 sets of one byte", {0x121, 0, 0xFFFFFFFE, 0}, {1, kData, ~0u, 1, 1, ~0u}},
      {"2^32 sets", {0x121, 0, ~0u, 0}, {1, kData, 0, 1, 1, 0}},
      {"2^32 + 2^16 bytes", {0x121, 0xFFC0003F, 0x10000, 0}, {1, kData, 0, 1024, 64, 65537}},
      {"fully associative", {0x323, 0x01C0003F, 0, 0}, {1, kUnified, 512, 0, 64, 1}},
  };
  for (const auto& c : cases) {
    FakeProcessor processor = Intel(4, 0x906A4);
    processor.subleaves[{4, 0}] = c.leaf4;
    ExpectCaches(processor, {c.cache}, c.name);
  }
}

// Leaf 2 means other things to other vendors; its AL counts the rounds,
// where 0 is read as one and a hostile count is bounded.
TEST(Caches, LeafTwoOnlyOnIntelAndItsRoundsBounded) {
  FakeProcessor amd = Amd(0x100F42, false);
  amd.leaves[0] = {2, Word("Auth"), Word("cAMD"), Word("enti")};
  amd.leaves[2] = {0x00002C01, 0, 0, 0};
  ExpectCaches(amd, {}, "AMD");

  FakeProcessor none = Intel(2, 0x6F6);
  none.leaves[2] = {0x00002C00, 0, 0, 0};
  ExpectCaches(none, {{1, kData, 32768, 8, 64, 64}}, "AL 0");

  FakeProcessor hostile = Intel(2, 0x6F6);
  hostile.leaves[2] = {0x00002CFF, 0, 0, 0};
  Snapshot snapshot;
  FillSnapshot(hostile, &snapshot);
  ASSERT_EQ(CacheCount(snapshot), 1);
  EXPECT_EQ(snapshot.caches[0].inclusive, -1) << "a descriptor does not say";
  int asked = 0;
  for (const auto& leaf : hostile.asked) asked += leaf.first == 2 ? 1 : 0;
  EXPECT_LT(asked, 0xFF);
}

// The VIA C3's L2 in the L1 layout, models 7 and 8 (Linux's
// centaur_size_cache shifts signatures 0x670 to 0x68F): 64 KB, 4 ways, 32
// byte lines in 0x40040120; and the Nehemiah stepping 1's 65 KB L2, which is
// 64 KB there.
TEST(Caches, CorrectedCentaurProcessors) {
  const struct {
    uint32_t signature, l2;
    std::vector<Expected> caches;
    bool corrected;
  } cases[] = {
      {0x670, 0x40040120, {{2, kUnified, 64 << 10, 4, 32, 512}}, true},
      {0x68F, 0x40040120, {{2, kUnified, 64 << 10, 4, 32, 512}}, true},
      // Read as coded: 16388 KB of code 0, no cache.
      {0x66F, 0x40040120, {}, false},
      {0x691, 0x00418040, {{2, kUnified, 64 << 10, 16, 64, 64}}, true},
      {0x698, 0x00418040, {{2, kUnified, 65 << 10, 16, 64, 65}}, false},
      {0x690, 0x00408040, {{2, kUnified, 64 << 10, 16, 64, 64}}, false},
  };
  for (const auto& c : cases) {
    FakeProcessor processor;
    processor.leaves[0] = {1, Word("Cent"), Word("auls"), Word("aurH")};
    processor.leaves[1] = {c.signature, 0, 0, 0};
    processor.leaves[0x80000000] = {0x80000006, 0, 0, 0};
    processor.leaves[0x80000006] = {0, 0, c.l2, 0};
    const std::string name = "signature " + std::to_string(c.signature);
    ExpectCaches(processor, c.caches, name);
    Snapshot snapshot;
    FillSnapshot(processor, &snapshot);
    if (c.caches.empty()) continue;
    EXPECT_EQ((snapshot.caches[0].source & CPUIDLIB_CACHE_CORRECTED) != 0, c.corrected) << name;
  }
}

}  // namespace
}  // namespace cpuidlib
